// libFuzzer entry for the balance reader: any text must neither crash nor throw, and a record
// it accepts holds only values the game can use (0 up to the reader's maximum).
// Run: see the README's fuzzing section (seeds in fuzz/seeds/balance).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "flow/BalanceReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Olvesk::GameKit::BalanceReader;
    const BalanceReader::Result result =
        BalanceReader::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.data) {
        if (result.errors.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    for (const std::int32_t v :
         {result.data->itemPriceStart, result.data->itemPriceProgression, result.data->enemyCoin})
        if (v < 0 || v > BalanceReader::MaxValue) __builtin_trap();
    return 0;
}
