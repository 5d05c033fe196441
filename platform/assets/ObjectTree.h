#pragma once
// Engine-internal: builds the objects a template or scene file describes (format: FORMAT.md), detached, so
// no hook runs until the caller brings them to life. Two passes: first every object and component
// (nested template instances expanded), then every field, so a reference may point anywhere in the file.
// It follows "children" down by recursion, which ContentReader::parse bounds: it refuses text nested past
// ContentReader::kMaxDepth.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ContentReader.h"
#include "platform/object/Object.h"

namespace platform::detail {

class ObjectTreeBuilder final : public ObjectScope {
public:
    // Template paths start below the file's single root ("Model/Hand"); scene paths start at a root's
    // name ("Canvas/Button").
    enum class Paths { BelowRoot, FromRootName };

    ObjectTreeBuilder(ContentReader& reader, Paths paths);
    ~ObjectTreeBuilder() override;
    ObjectTreeBuilder(const ObjectTreeBuilder&) = delete;
    ObjectTreeBuilder& operator=(const ObjectTreeBuilder&) = delete;

    // First pass for one root node; null when the node is refused (one error line). Without a default
    // name the node must name itself. `onCreated` sees the root before anything under it is built, so a
    // template can hand itself out to references back to it.
    Object* addRoot(const Json& node, const std::string* defaultName,
                    const std::function<void(Object&)>& onCreated = {});
    // Second pass: the fields of every component and every override, in file order.
    void readFields();

    const std::vector<Object*>& roots() const { return roots_; }
    Object* find(std::string_view path) const override;

private:
    struct PendingFields {
        Component* component;
        const Json* fields;
        ContentReader::Location where;
    };

    Object* buildNode(const Json& node, Object* parent, const std::string* defaultName,
                      const std::function<void(Object&)>& onCreated);
    Object* makePlain(const Json& node, const std::string* defaultName);
    Object* makeInstance(const Json& node);
    void readProperties(const Json& node, Object& object);
    void addComponents(const Json& node, Object& object);
    void applyOverrides(const Json& node, Object& instance);
    void applyOverride(const Json& entry, Object& instance);
    void buildChildren(const Json& node, Object& object);
    void queueFields(Component& component, const Json& entry);

    ContentReader& reader_;
    Paths paths_;
    std::vector<Object*> roots_;
    std::vector<PendingFields> pending_;
};

// Templates being built, so one that holds an instance of itself (directly or further down) is refused
// instead of recursing forever.
class TemplateNesting {
public:
    explicit TemplateNesting(std::string path);
    ~TemplateNesting();
    TemplateNesting(const TemplateNesting&) = delete;
    TemplateNesting& operator=(const TemplateNesting&) = delete;
    static bool contains(std::string_view path);
};

}  // namespace platform::detail
