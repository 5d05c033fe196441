#pragma once
// What the template checks share: errors and warnings that name the file and the object's path in it, and
// the count of errors the validator adds up.

#include <string>

#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace tools {

struct TemplateChecker {
    int errors = 0;
    std::string file;

    void error(const platform::Object& at, const std::string& what) {
        platform::log::error(file + ": " + Path(at) + ": " + what);
        ++errors;
    }
    void warning(const platform::Object& at, const std::string& what) const {
        platform::log::warning(file + ": " + Path(at) + ": " + what);
    }
    // "Root/Child/Object" within the template.
    static std::string Path(const platform::Object& at) {
        std::string path = at.name();
        for (const platform::Transform* up = at.transform().parent(); up; up = up->parent())
            path = up->object().name() + "/" + path;
        return path;
    }
};

}  // namespace tools
