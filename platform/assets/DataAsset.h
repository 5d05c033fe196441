#pragma once
// Data assets: typed records loaded by path ("Skins/frog", "Data/Bat"), each a registered subclass of
// DataAsset with its own editor-set fields. The file names the subclass, so one folder can hold several
// kinds and loadAll<Base> finds them all:
//
//     { "type": "SkinData", "fields": { "Color": [1, 0.5, 0], "BodyTexture": { "asset": "Skins/frog" } } }
//
// An asset's name is its file name without the extension; the game uses it as the identifier (a skin id,
// a weapon name).

#include <string>
#include <utility>

#include "platform/object/Ref.h"

namespace platform {

class DataAsset : public RefTarget {
public:
    virtual ~DataAsset() = default;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

protected:
    DataAsset() = default;

private:
    std::string name_;
};

}  // namespace platform
