// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/LayoutReader.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/ReadingOrder.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/StoredValue.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace platform::layout {

namespace {

using nlohmann::ordered_json;

// The match is exact, case included. An unknown class gives null rather than an exception, because
// Read knows the component's position and name and puts them in the message.
std::unique_ptr<TComponent> CreateComponent(const std::string& className, TForm& form) {
    if (className == "TLabel") {
        return std::make_unique<TLabel>(form);
    }
    if (className == "TEdit") {
        return std::make_unique<TEdit>(form);
    }
    if (className == "TButton") {
        return std::make_unique<TButton>(form);
    }
    if (className == "TTimer") {
        return std::make_unique<TTimer>(form);
    }
    return nullptr;
}

// Reads the entries of object that keys name (in that order) after checking that it has no
// other; where says whose entries they are.
std::vector<const ordered_json*> Entries(const ordered_json& object,
                                         std::initializer_list<const char*> keys,
                                         const std::string& where) {
    if (!object.is_object()) {
        throw Exception(where + ": expected an object, found " + object.dump().substr(0, 40));
    }
    // Unknown keys are looked for before missing ones, so a misspelt "nmae" is reported as an
    // unknown entry, not as a missing name.
    for (const auto& entry : object.items()) {
        const std::string& key = entry.key();
        if (std::find_if(keys.begin(), keys.end(), [&key](const char* k) { return key == k; }) ==
            keys.end()) {
            throw Exception(where + " has the unknown entry '" + key + "'");
        }
    }
    std::vector<const ordered_json*> entries;
    // The result follows keys, not the order in the file, so Read can take layout[0] as the name
    // and layout[2] as the components. The pointers lead into object, which has to outlive them
    // unchanged.
    for (const char* key : keys) {
        const auto it = object.find(key);
        if (it == object.end()) {
            throw Exception(where + " has no " + key);
        }
        entries.push_back(&*it);
    }
    return entries;
}

// The empty handler lookup is enough here, since String never consults it.
std::string ReadText(const ordered_json& value, const std::string& where) {
    try {
        return TStoredValue(value, {}).String();
    } catch (const Exception& error) {
        throw Exception(where + ": " + error.Message());
    }
}

// The one loop that sets stored properties, for the form and for every component alike.
void ApplyProperties(TComponent& component, const std::string& className,
                     const ordered_json& properties, const THandlerLookup& handlers) {
    if (!properties.is_object()) {
        throw Exception(component.Name() + ".properties: expected an object");
    }
    for (const auto& [name, value] : properties.items()) {
        // SetProperty has two ways to refuse: it returns false for a name no class in the chain
        // knows, and throws for a value it can't take. The unknown name is thrown outside the try,
        // so the component's name is not put in front twice.
        bool known = false;
        try {
            known = component.SetProperty(name, TStoredValue(value, handlers));
        } catch (const Exception& error) {
            throw Exception(component.Name() + "." + name + ": " + error.Message());
        }
        if (!known) {
            throw Exception(component.Name() + "." + name + ": " + className +
                            " has no property '" + name + "'");
        }
    }
}

} // namespace

void Read(TForm& form, std::string_view text) {
    ordered_json document;
    try {
        document = ordered_json::parse(text);
    } catch (const ordered_json::parse_error& error) {
        throw Exception("not JSON: " + std::string(error.what()) + " (byte offset " +
                        std::to_string(error.byte) + ")");
    }
    const auto layout = Entries(document, {"name", "properties", "components"}, "the layout");

    form.SetName(ReadText(*layout[0], "the layout's name"));
    const THandlerLookup handlers = [&form](const std::string& handlerName) {
        const auto handler = form.handlers_.find(handlerName);
        if (handler == form.handlers_.end()) {
            throw Exception("the form has no handler '" + handlerName + "'");
        }
        return handler->second;
    };
    ApplyProperties(form, "TForm", *layout[1], handlers);

    const ordered_json& components = *layout[2];
    if (!components.is_array()) {
        throw Exception("the layout's components: expected a list");
    }
    std::set<std::string> assigned;
    for (std::size_t i = 0; i < components.size(); ++i) {
        std::string where = "component " + std::to_string(i + 1);
        const auto stored = Entries(components[i], {"name", "class", "properties"}, where);
        const std::string name = ReadText(*stored[0], where + ": name");
        where += " (" + name + ")";
        const std::string className = ReadText(*stored[1], where + ": class");

        std::unique_ptr<TComponent> component = CreateComponent(className, form);
        if (component == nullptr) {
            throw Exception(where + ": unknown class '" + className + "'");
        }
        component->SetName(name);
        const auto field = form.fields_.find(name);
        if (field == form.fields_.end()) {
            throw Exception(where + ": the form has no component '" + name + "'");
        }
        if (!assigned.insert(name).second) {
            throw Exception(where + ": component '" + name + "' is stored twice");
        }
        if (!field->second(component.get())) {
            throw Exception(where + ": class '" + className +
                            "' does not fit the form's field of that name");
        }
        TComponent& added = *form.components_.emplace_back(std::move(component));
        ApplyProperties(added, className, *stored[2], handlers);
    }
    for (const auto& [name, assign] : form.fields_) {
        if (assigned.count(name) == 0) {
            throw Exception("component '" + name + "' is missing");
        }
    }

    // The reading order comes from every control's bounds, before any peer is handed its state.
    std::vector<TControl*> controls;
    std::vector<toolkit::TRect> bounds;
    for (const std::unique_ptr<TComponent>& component : form.components_) {
        if (auto* control = dynamic_cast<TControl*>(component.get())) {
            controls.push_back(control);
            bounds.push_back(control->State().Bounds);
        }
    }
    const std::vector<TReadingPlace> places = ReadingPlaces(bounds);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->SetReadingPlace(places[i]);
    }
    for (const std::unique_ptr<TComponent>& component : form.components_) {
        component->Loaded();
    }
    form.Loaded();
}

} // namespace platform::layout
