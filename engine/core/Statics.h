#pragma once
// Statics: the one owner of the game's static stores. Each store registers its reset once,
// on first use; destroying the last App runs every registered reset, newest first, so the
// next App starts from the values a fresh process has. Nothing else resets a store.
//
//   State& S() {
//       static State state;
//       static const bool owned = Engine::Statics::Register(&MyStore::ResetStatics);
//       (void)owned;
//       return state;
//   }
//
// Every reset is a static function named ResetStatics(). Registration is lazy on purpose:
// no static-initialisation order, and a store nobody used has nothing to forget.

#include <functional>

namespace Engine {

class Statics {
public:
    // Adds reset to the list run when the last App is destroyed. Returns true, so a
    // function-local `static const bool` makes it happen exactly once per store.
    static bool Register(std::function<void()> reset);

    // Runs every registered reset, newest first. App's destructor calls it; a store's
    // registration stays for the next App.
    static void ResetAll();
};

}  // namespace Engine
