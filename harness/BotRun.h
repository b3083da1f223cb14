#pragma once
// RunBot: steps a built Session with the bot at the controls until it has played its
// attempts, stalls, or the frame budget runs out. afterFrame, when set, runs after every frame
// (a test's probe).

#include <functional>

#include "harness/Bot.h"
#include "harness/Session.h"

namespace Trevane::Harness {

enum class BotEnd { Finished, Stalled, OutOfFrames };

BotEnd RunBot(Session& session, Bot& bot, long maxFrames, const std::function<void()>& afterFrame = {});

}  // namespace Trevane::Harness
