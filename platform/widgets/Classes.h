// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>

namespace platform {

using TNotifyEvent = std::function<void()>;

// Calls handler when it is set. Whatever leaves it goes to Application->ShowException and never
// reaches the toolkit's loop. Every event handler is called through here.
void Dispatch(const TNotifyEvent& handler);

class TStoredValue;

// A component that its form's stored layout creates and sets up.
class TComponent {
public:
    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent() = default;

    // The name in the stored layout; the toolkit object carries it too.
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);

    // The toolkit object (Qt: a QObject*, Win32: the window or timer handle).
    virtual void* Handle() const = 0;

    // Applies one stored property; false when the class has no property of that name. A value of
    // the wrong kind throws platform::Exception.
    virtual bool SetProperty(const std::string& name, const TStoredValue& value) = 0;

    // Called once all stored properties are set: settles those that depend on each other.
    virtual void Loaded() {}

protected:
    virtual void NameChanged() {}

private:
    std::string name_;
};

} // namespace platform
