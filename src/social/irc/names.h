#pragma once

#include "social/irc/utils.h"

namespace korvane::irc {

/// Lenient: one letter or special character anywhere is enough. The server has the last word.
bool irc_validnick(Text nick);
bool irc_validchan(Text channel);
bool irc_validchans(const Texts& channels);
/// Whether the target of a received message is a channel, not this client.
bool isChannelTarget(Text target);
/// Splits "nick!user@host". A bare name has an empty user and host; a blank text has no pieces at all.
Texts irc_parse_userinfo(Text text);

}  // namespace korvane::irc
