#pragma once

#include <string>

#include "engine/scene/component.h"

namespace korvane {

/// The boot scene: signs in to the games service, and opens the menu if the backend accepts this version.
class loadMain final : public Component {
public:
    static void describe(Description<loadMain>& type);

    void Restart();
    void updateApp();

private:
    void onCreate() override;
    void onStart() override { start(sysc()); }
    void signedIn(bool success);
    /// The version check.
    Routine sysc();
    void updateDiag(const std::string& message, const std::string& code);
    Routine waitthenload();

    std::string uPing;
    std::string hash;
    std::string appVersion;
    std::string url;  ///< Where a newer version is to be had.
};

}  // namespace korvane
