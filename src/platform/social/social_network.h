#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/result.h"
#include "engine/scene/service.h"
#include "platform/wire/social_calls.h"

namespace korvane {

class Application;

/// The social network, which korvane-server stands in for. A login is remembered from run to run.
/// Every callback comes in a later frame; wrap it in `whileAlive` if it uses a component.
class SocialNetwork final : public Service {
public:
    template <class Reply>
    using Answer = std::function<void(const Result<Reply>&)>;

    struct Link {
        std::string address;
        std::string title;
        std::string description;
        std::string pictureAddress;
    };

    explicit SocialNetwork(Application& app) : app(app) {}

    /// `onHideGame` is told false while a screen of the network covers the game, and then true.
    void initialise(std::function<void()> onDone, std::function<void(bool isGameShown)> onHideGame);
    bool initialised() const { return ready; }
    /// Our network keeps no statistics of use, and grants whatever permissions are asked for.
    void noteActivation() {}
    void logIn(const std::vector<std::string>& permissions, std::function<void()> onDone);
    bool loggedIn() const { return !ownId().empty(); }
    /// "" without a login.
    std::string ownId() const;

    void me(Answer<wire::social::Person> answer);
    void friends(Answer<wire::social::Friends> answer);
    void picture(const std::string& id, Answer<wire::social::Picture> answer);
    /// Shows the link, for the player to pass on.
    void share(const Link& link, std::function<void()> onDone);

private:
    Application& app;
    std::function<void(bool)> onHide;
    bool ready = false;
};

}  // namespace korvane
