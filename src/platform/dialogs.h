#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/service.h"

namespace korvane {

class Application;
class Object;

/// Wrap a callback in `whileAlive` if it uses a component: an alert stays when a scene is loaded.
struct Alert {
    static constexpr std::size_t mostButtons = 3;

    struct Choice {
        std::string label;
        std::function<void()> action;
    };

    std::string title;
    std::string text;
    std::vector<Choice> buttons;      ///< The first is the main one.
    std::function<void()> onDismiss;  ///< For the close button.

    /// An alert with one button, where dismissing it does what the button does.
    static Alert notice(std::string title, std::string text, std::string button, std::function<void()> action = {});
};

/// Shows alerts above everything else, one at a time, as copies of the template `alert`.
class Dialogs final : public Service {
public:
    explicit Dialogs(Application& app) : app(app) {}

    void show(Alert alert);
    /// The first is on the screen.
    const std::deque<Alert>& waiting() const { return alerts; }

    /// These two close the alert on the screen, and then run its callback.
    void choose(int button);
    void dismiss();

private:
    void present();
    void close(std::function<void()> callback);

    Application& app;
    std::deque<Alert> alerts;
    Ref<Object> box;
};

}  // namespace korvane
