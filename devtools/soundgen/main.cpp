// soundgen: writes the game's sound set (effects and music) as WAV files into
// <output folder>/audio. The build runs it; nothing is downloaded or sampled.
//   soundgen <output folder>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Effects.h"
#include "Music.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    std::filesystem::path root = std::filesystem::path(argv[1]) / "audio";
    std::error_code ec;
    std::filesystem::create_directories(root / "music", ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", root.string().c_str(), ec.message().c_str());
        return 1;
    }
    int written = 0;
    auto write = [&](const SoundGen::NamedSound& s) {
        std::filesystem::path file = root / (s.name + ".wav");
        if (!SoundGen::WriteWav(file.string(), s.buffer)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            return false;
        }
        ++written;
        return true;
    };
    for (const auto& s : SoundGen::MakeEffects())
        if (!write(s)) return 1;
    for (const auto& s : SoundGen::MakeMusic())
        if (!write(s)) return 1;
    std::printf("soundgen: wrote %d sounds to %s\n", written, root.string().c_str());
    return 0;
}
