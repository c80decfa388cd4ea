#pragma once

#include <QJsonValue>
#include <functional>
#include <string>
#include <utility>

namespace platform {

using TNotifyEvent = std::function<void()>;

// Finds a form's handler by its name; throws platform::Exception when the form has none.
using THandlerLookup = std::function<TNotifyEvent(const std::string& handlerName)>;

// Calls handler. Whatever leaves it goes to Application->ShowException and never reaches the
// event loop. Every event handler is called through here.
void Dispatch(const TNotifyEvent& handler);

// A component that its form's stored layout creates and sets up.
class TComponent {
public:
    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Applies one stored property; false when the class has no property of that name. A value of
    // the wrong kind throws platform::Exception.
    virtual bool SetProperty(const std::string& name, const QJsonValue& value,
                             const THandlerLookup& handlers) = 0;

    // Called once all stored properties are set.
    virtual void Loaded() {}

private:
    std::string name_;
};

// Stored values of a given kind; anything else throws platform::Exception.
int ReadInt(const QJsonValue& value);
bool ReadBool(const QJsonValue& value);
std::string ReadString(const QJsonValue& value);

} // namespace platform
