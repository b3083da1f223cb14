/*
 * Lets the bot read the last frame and queue its input before each step, so a finished or stalled
 * bot ends the run without another frame.
 */
#include "harness/BotRun.h"

namespace Trevane::Harness {

BotEnd RunBot(Session& session, Bot& bot, long maxFrames, const std::function<void()>& afterFrame) {
    for (long frame = 0; frame < maxFrames; ++frame) {
        bot.BeforeFrame();
        if (bot.Finished()) return BotEnd::Finished;
        if (bot.Stalled()) return BotEnd::Stalled;
        session.StepFrames(1);
        if (afterFrame) afterFrame();
    }
    return BotEnd::OutOfFrames;
}

}  // namespace Trevane::Harness
