#pragma once
// Paths: where the game keeps its persistent data (the save files live in "save" under
// it). Order: a test override (SetPersistentDataPathOverride), the environment variable
// TREVANE_DATA_DIR, $XDG_DATA_HOME/trevane, ~/.local/share/trevane, and as a last
// resort "trevane-data" in the working folder. The folder is not created here: writers
// call Files::CreateDirectories first.

#include <string>

namespace Engine {

class Paths {
public:
    static std::string PersistentDataPath();
    // Empty string clears the override.
    static void SetPersistentDataPathOverride(std::string path);
    // a + "/" + b without doubling the separator.
    static std::string Join(const std::string& a, const std::string& b);
};

}  // namespace Engine
