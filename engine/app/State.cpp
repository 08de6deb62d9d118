/*
 * Derives a state's reported name from its dynamic type, so "game::Home" is reported as "Home".
 */
#include "engine/app/State.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace eng {

std::string State::stateName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangled text is malloc memory, hence std::free. If demangling fails, the raw type name
    // serves instead.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace eng
