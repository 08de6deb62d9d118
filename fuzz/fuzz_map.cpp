// The level map's description.
#include "FuzzSupport.h"
#include "helpers/MapReader.h"

// Parses the input as text and ignores the result, accepted or not.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    (void)MapReader::parse(fuzz::text(data, size));
    return 0;
}
