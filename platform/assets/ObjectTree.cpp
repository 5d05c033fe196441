/*
 * Turns the JSON nodes of a template or scene into detached objects, reporting bad input through
 * the shared ContentReader. addRoot sends a node through buildNode, which makes the object and
 * then handles its properties, components, overrides and children in that order, calling itself
 * for each child. Component fields are not read on the way: queueFields stores a pointer to their
 * JSON with the location, and readFields works through that queue once the roots are in place. The
 * JSON must therefore stay alive and unchanged until readFields returns. find serves path lookups
 * against the finished roots.
 */
#include "platform/assets/ObjectTree.h"

#include <algorithm>
#include <array>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Clone.h"
#include "platform/object/Transform.h"

namespace platform::detail {
namespace {

constexpr std::array<std::string_view, 9> kObjectKeys = {
    "name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"};
// Used in place of kObjectKeys when a node has "template"; "overrides" is accepted only there,
// since a plain object has no copied content to change.
constexpr std::array<std::string_view, 11> kInstanceKeys = {"template",  "name",       "active",   "tag",
                                                            "layer",     "position",   "rotation", "scale",
                                                            "overrides", "components", "children"};
constexpr std::array<std::string_view, 11> kOverrideKeys = {"object",    "name",     "active",   "tag",
                                                            "layer",     "position", "rotation", "scale",
                                                            "component", "enabled",  "fields"};

// Paths of the templates being built on this thread, outermost first; TemplateNesting pushes and
// pops them.
thread_local std::vector<std::string> t_nesting;

// Reads node[key] with T's codec when present; a bad value is one error line and changes nothing.
template <class T, class Apply>
void readProperty(const Json& node, const char* key, ContentReader& reader, Apply&& apply) {
    if (!node.contains(key)) return;
    auto step = reader.at(key);
    T value{};
    if (FieldCodec<T>::read(node[key], value, reader)) apply(value);
}

// The family check matters because the registry also holds types that are not components, and
// callers go on to use the result as one.
const TypeInfo* componentType(const Json& name, ContentReader& reader) {
    auto step = reader.at("type");
    if (!name.is_string()) {
        reader.fail("expected a component type name, got " + std::string(jsonTypeName(name)));
        return nullptr;
    }
    const std::string& text = name.get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::find(text);
    if (!type || type->family() != TypeFamily::Component) {
        reader.fail("unknown component type " + inQuotes(text));
        return nullptr;
    }
    return type;
}

// The flag lives on Behaviour, so the cast decides whether this component has one; a bad value
// returns before anything is changed.
void setEnabled(Component& component, const Json& value, ContentReader& reader) {
    auto step = reader.at("enabled");
    bool on = true;
    if (!FieldCodec<bool>::read(value, on, reader)) return;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->setEnabled(on);
    } else {
        reader.fail("only behaviours have an enabled flag here; set the component's own field instead");
    }
}

}  // namespace

// Entries are popped from the back whatever their path, so these objects must be destroyed in the
// reverse order of their creation, as nested locals are.
TemplateNesting::TemplateNesting(std::string path) {
    t_nesting.push_back(std::move(path));
}
TemplateNesting::~TemplateNesting() {
    t_nesting.pop_back();
}
// With "A" and "B" on the list, an instance of "A" met inside "B" is found here and refused by
// makeInstance.
bool TemplateNesting::contains(std::string_view path) {
    return std::find(t_nesting.begin(), t_nesting.end(), path) != t_nesting.end();
}

// The reader keeps a plain pointer to this builder as its object scope; the destructor clears it
// so the pointer cannot outlive the builder.
ObjectTreeBuilder::ObjectTreeBuilder(ContentReader& reader, Paths paths) : reader_(reader), paths_(paths) {
    reader_.setObjects(this);
}

ObjectTreeBuilder::~ObjectTreeBuilder() {
    reader_.setObjects(nullptr);
}

// The root joins roots_ only after its whole subtree is built, so find cannot see it during the
// first pass. A refused root is not added, and roots added before it stay.
Object* ObjectTreeBuilder::addRoot(const Json& node, const std::string* defaultName,
                                   const std::function<void(Object&)>& onCreated) {
    Object* root = buildNode(node, nullptr, defaultName, onCreated);
    if (root) roots_.push_back(root);
    return root;
}

// A node is refused only before its object exists. After that, a bad property, component or child
// costs just itself and the rest of the node is still built.
Object* ObjectTreeBuilder::buildNode(const Json& node, Object* parent, const std::string* defaultName,
                                     const std::function<void(Object&)>& onCreated) {
    if (!node.is_object()) {
        reader_.fail("expected an object, got " + std::string(jsonTypeName(node)));
        return nullptr;
    }
    const bool instance = node.contains("template");
    checkKeys(node,
              instance ? std::span<const std::string_view>(kInstanceKeys)
                       : std::span<const std::string_view>(kObjectKeys),
              reader_);
    Object* object = instance ? makeInstance(node) : makePlain(node, defaultName);
    if (!object) return nullptr;
    // Without this an instance would keep the name of the template's root. Children are built with
    // no default name, so a child instance does keep it unless its node has "name".
    if (instance && defaultName && !node.contains("name")) object->setName(*defaultName);
    // Attached before the properties are read, because position, rotation and scale are set as
    // values local to this parent.
    if (parent) object->transform().setParent(&parent->transform(), false);
    if (onCreated) onCreated(*object);
    readProperties(node, *object);
    addComponents(node, *object);
    // Runs before buildChildren, so override paths are looked up among what came with the
    // template, not among the children this node adds.
    if (instance) applyOverrides(node, *object);
    buildChildren(node, *object);
    return object;
}

// The name is settled before createDetached, so a missing or unreadable one leaves no object
// behind. readProperties later sets the same name again, which changes nothing.
Object* ObjectTreeBuilder::makePlain(const Json& node, const std::string* defaultName) {
    if (!node.contains("name")) {
        if (defaultName) return Object::createDetached(*defaultName);
        reader_.fail("an object needs a \"name\"");
        return nullptr;
    }
    auto step = reader_.at("name");
    std::string name;
    if (!FieldCodec<std::string>::read(node["name"], name, reader_)) return nullptr;
    return Object::createDetached(std::move(name));
}

Object* ObjectTreeBuilder::makeInstance(const Json& node) {
    auto step = reader_.at("template");
    const Json& value = node["template"];
    if (!value.is_string()) {
        reader_.fail("expected a template path, got " + std::string(jsonTypeName(value)));
        return nullptr;
    }
    const std::string& path = value.get_ref<const std::string&>();
    // Checked here as well as in findResource, so that a bad path is reported as an error at this
    // place in the file.
    if (!Resources::isValidPath(path)) {
        reader_.fail("refused resource path " + inQuotes(path) + ": not inside the content root");
        return nullptr;
    }
    // Must come before the load: asking for a template that is still loading gives whatever its
    // loader has published so far, and that unfinished object would be copied.
    if (TemplateNesting::contains(path)) {
        reader_.fail("template " + inQuotes(path) + " would hold an instance of itself");
        return nullptr;
    }
    Ref<Object> source = Resources::load<Object>(path);
    if (!source) {
        reader_.fail("no template " + inQuotes(path));
        return nullptr;
    }
    // The loaded template is shared by everyone who asks for the path, so the node's changes go to
    // a copy.
    return copyDetached(*source);
}

// Serves plain nodes, instances and override entries alike. An absent key leaves the current
// value, which for an instance is the one copied from the template.
void ObjectTreeBuilder::readProperties(const Json& node, Object& object) {
    Transform& t = object.transform();
    readProperty<std::string>(node, "name", reader_, [&](std::string& v) { object.setName(std::move(v)); });
    readProperty<bool>(node, "active", reader_, [&](bool v) { object.setActive(v); });
    readProperty<std::string>(node, "tag", reader_, [&](std::string& v) { object.setTag(std::move(v)); });
    if (node.contains("layer")) {
        auto step = reader_.at("layer");
        long long layer = 0;
        if (readInteger(node["layer"], 0, 31, layer, reader_)) object.setLayer(static_cast<int>(layer));
    }
    readProperty<Vec3>(node, "position", reader_, [&](Vec3 v) { t.setLocalPosition(v); });
    readProperty<Quat>(node, "rotation", reader_, [&](Quat v) { t.setLocalRotation(v); });
    if (node.contains("scale")) {
        // A single number scales evenly: 2 becomes (2, 2, 2). Otherwise a vector is expected, and
        // readProperty opens the "scale" step itself, so this branch does not.
        if (node["scale"].is_number()) {
            auto step = reader_.at("scale");
            float s = 1.0f;
            if (readFloat(node["scale"], s, reader_)) t.setLocalScale({s, s, s});
        } else {
            readProperty<Vec3>(node, "scale", reader_, [&](Vec3 v) { t.setLocalScale(v); });
        }
    }
}

void ObjectTreeBuilder::addComponents(const Json& node, Object& object) {
    if (!node.contains("components")) return;
    auto step = reader_.at("components");
    const Json& list = node["components"];
    if (!expectList(list, reader_)) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto element = reader_.at(i);
        const Json& entry = list[i];
        if (!entry.is_object()) {
            reader_.fail("expected a component, got " + std::string(jsonTypeName(entry)));
            continue;
        }
        checkKeys(entry, {"type", "enabled", "fields"}, reader_);
        // A missing "type" is passed on as a JSON null, so componentType reports it like a value
        // of the wrong kind.
        const TypeInfo* type = componentType(entry.contains("type") ? entry["type"] : Json(), reader_);
        if (!type) continue;
        // Gives null for types that cannot be made here, which are Transform and abstract types;
        // the message tells the two apart by name.
        std::unique_ptr<Component> made = type->makeComponent();
        if (!made) {
            auto at = reader_.at("type");
            reader_.fail(
                type->name() == "Transform"
                    ? std::string("every object has its Transform; set position, rotation and scale instead")
                    : type->name() + " cannot be added (an abstract type)");
            continue;
        }
        // Ownership passes to the object here; the raw pointer that comes back is what the field
        // queue holds, so the component must live until readFields.
        Component* component = object.attach(std::move(made), type->hooks());
        if (!component) continue;
        if (entry.contains("enabled")) setEnabled(*component, entry["enabled"], reader_);
        queueFields(*component, entry);
    }
}

void ObjectTreeBuilder::applyOverrides(const Json& node, Object& instance) {
    if (!node.contains("overrides")) return;
    auto step = reader_.at("overrides");
    const Json& list = node["overrides"];
    if (!expectList(list, reader_)) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto element = reader_.at(i);
        applyOverride(list[i], instance);
    }
}

// Applies the object's own properties first, then finds the component. An error in the component
// part therefore leaves the properties already changed.
void ObjectTreeBuilder::applyOverride(const Json& entry, Object& instance) {
    if (!entry.is_object()) {
        reader_.fail("expected an override, got " + std::string(jsonTypeName(entry)));
        return;
    }
    checkKeys(entry, kOverrideKeys, reader_);
    Object* target = nullptr;
    {
        // The inner scope ends the "object" step before the properties are read, so their errors
        // are located at the entry itself.
        auto step = reader_.at("object");
        std::string path;
        if (!entry.contains("object")) {
            reader_.fail(
                "an override names its \"object\" inside the instance (\"\" for the instance's root)");
            return;
        }
        if (!FieldCodec<std::string>::read(entry["object"], path, reader_)) return;
        // An empty path means the instance's root; "Model/Hand" is looked up below it.
        Transform* found = path.empty() ? &instance.transform() : instance.transform().findChild(path);
        if (!found) {
            reader_.fail("no object " + inQuotes(path) + " in this instance");
            return;
        }
        target = &found->object();
    }
    readProperties(entry, *target);
    if (!entry.contains("component")) {
        if (entry.contains("enabled") || entry.contains("fields")) {
            reader_.fail("\"enabled\" and \"fields\" need the \"component\" they belong to");
        }
        return;
    }
    const TypeInfo* type = nullptr;
    {
        auto step = reader_.at("component");
        const Json& name = entry["component"];
        type = name.is_string() ? TypeRegistry::find(name.get<std::string>()) : nullptr;
        if (!type || type->family() != TypeFamily::Component) {
            reader_.fail("unknown component type " +
                         (name.is_string() ? inQuotes(name.get<std::string>()) : name.dump()));
            return;
        }
    }
    Component* component = nullptr;
    // Takes the first match in component order, so when an object carries two components of the
    // type, only the first can be overridden.
    for (int i = 0; i < target->componentCount() && !component; ++i) {
        if (type->isInstance(*target->componentAt(i))) component = target->componentAt(i);
    }
    if (!component) {
        auto step = reader_.at("component");
        reader_.fail("object " + inQuotes(target->name()) + " has no " + type->name());
        return;
    }
    if (entry.contains("enabled")) setEnabled(*component, entry["enabled"], reader_);
    // Queued behind the fields of components added by this node and behind earlier overrides. When
    // two overrides set the same field, the later one is read last and wins.
    queueFields(*component, entry);
}

void ObjectTreeBuilder::buildChildren(const Json& node, Object& object) {
    if (!node.contains("children")) return;
    auto step = reader_.at("children");
    const Json& list = node["children"];
    if (!expectList(list, reader_)) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto element = reader_.at(i);
        // The returned pointer is not needed: the child is already linked to its parent, and a
        // refused child has been reported and is skipped.
        buildNode(list[i], &object, nullptr, {});
    }
}

void ObjectTreeBuilder::queueFields(Component& component, const Json& entry) {
    if (!entry.contains("fields")) return;
    auto step = reader_.at("fields");
    // The location is saved because the steps open now will be closed by the time the fields are
    // read.
    pending_.push_back({&component, &entry["fields"], reader_.location()});
}

// Call after the last addRoot, so that paths can reach all roots. The queue is emptied at the end,
// and a second call does nothing unless more nodes were added.
void ObjectTreeBuilder::readFields() {
    for (const PendingFields& p : pending_) {
        auto resume = reader_.resumeAt(p.where);
        // Looks up the component's actual type, not the name written in the file, since an
        // override may have matched it through another type name.
        const TypeInfo* type = TypeRegistry::typeOf(*p.component);
        if (!type) {
            reader_.fail("this component's type was never registered");
            continue;
        }
        type->readFields(fieldOwner(*p.component), *p.fields, reader_);
    }
    pending_.clear();
}

// In BelowRoot mode only the first root is searched and an empty path gives that root. In
// FromRootName mode the first segment selects the root.
Object* ObjectTreeBuilder::find(std::string_view path) const {
    if (roots_.empty()) return nullptr;
    if (paths_ == Paths::BelowRoot) {
        if (path.empty()) return roots_.front();
        Transform* t = roots_.front()->transform().findChild(path);
        return t ? &t->object() : nullptr;
    }
    // For "Canvas/Button" the slash is at 6, giving root name "Canvas" and child path "Button".
    // For "Canvas" alone there is no slash, substr takes the whole text and the root itself is
    // returned.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Object* root : roots_) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        Transform* t = root->transform().findChild(path.substr(slash + 1));
        // The first root with the name settles the answer; a second root of the same name is not
        // tried, even when the child is missing here.
        return t ? &t->object() : nullptr;
    }
    return nullptr;
}

}  // namespace platform::detail
