#pragma once

#include "engine/scene/component.h"

namespace korvane {

class Label;
class TextField;

/// Asks a player who has signed out for the name and secret of an identity. It offers the last one used here.
class SignInSheet final : public Component {
public:
    static void describe(Description<SignInSheet>& type);

private:
    void onStart() override;
    void signIn();
    void cancel();

    Ref<TextField> name;
    Ref<TextField> secret;
    Ref<Object> refusal;
};

/// Tells a player who asks for it the name and secret to type on another device.
class PassCard final : public Component {
public:
    static void describe(Description<PassCard>& type);

private:
    void onEnable() override;
    void onDisable() override;

    Ref<Label> name;
    Ref<Label> secret;
};

}  // namespace korvane
