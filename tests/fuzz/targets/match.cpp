#include "app/drive/harness.h"
#include "fuzz/targets.h"
#include "matchserver/client_handle_data.h"
#include "matchserver/wire/packets.h"

namespace korvane::fuzz {
namespace {

/// Being too short is the one way in which a block may fail.
void unlessTooShort(const std::function<void()>& read) {
    try {
        read();
    } catch (const Tavrin::PastLimit&) {
    }
}

template <class... Packets>
void decodeAsEach(std::string_view block) {
    (unlessTooShort([&] {
         const std::string again = wire::encodePacket(wire::decodePacket<Packets>(block));
         require(again.size() <= block.size(), "a packet holds no more than its block");
     }),
     ...);
}

/// An input is one block: decoded as the server does, and shown by the prototype's scene.
class MatchPackets final {
public:
    void take(std::string_view block) {
        decodeAsEach<wire::LoginPacket, wire::TellPlayerPacket>(block);
        unlessTooShort([&] { matchserver::ClientHandleData::instance(player.app()).HandleData(block); });
        harness.frame();
    }

private:
    Harness harness;
    Player& player = harness.player("Ana", "_MatchServer");
};

}  // namespace

Target matchPackets() {
    return targetOf<MatchPackets>();
}

}  // namespace korvane::fuzz
