#pragma once
// SettingsUi: builds the settings panel (sound, vibration, language) on a canvas of its own,
// above the screen that opens it. The menu and the level scene both use it.

namespace Trevane {
class SettingsPanel;
}

namespace Trevane::Content {

struct SettingsUi {
    // Closed until its Open runs.
    static SettingsPanel* Build();
};

}  // namespace Trevane::Content
