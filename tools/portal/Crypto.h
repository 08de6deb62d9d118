#pragma once
// Secrets of the portal: session ids from the system's secure source, and
// passwords kept only as salted PBKDF2-HMAC-SHA256 digests.
#include <string>
#include <string_view>

namespace portal {

// `bytes` random bytes from OpenSSL's generator, as lower-case hex.
std::string randomHex(int bytes);

std::string sha256Hex(std::string_view text);

// Slow on purpose; tests may lower the count.
inline constexpr int kDefaultPasswordIterations = 100000;

// "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>", with a fresh salt.
std::string hashPassword(std::string_view password, int iterations = kDefaultPasswordIterations);

// False for a wrong password and for a stored text that is not a digest.
bool verifyPassword(std::string_view password, std::string_view stored);

}  // namespace portal
