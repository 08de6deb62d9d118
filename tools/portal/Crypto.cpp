/*
 * Wraps OpenSSL for random ids, SHA-256 and password digests, with hex as the text form of the
 * bytes. hashPassword and verifyPassword both go through derive(), so a digest matches only when
 * password, salt and iteration count are the same; salt and count travel inside the stored text. A
 * failing OpenSSL call throws, while a malformed stored text just makes verification return false.
 */
#include "Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace portal {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
// Bounds the work a stored text can demand; a count passed to hashPassword must not exceed it if
// the result is to verify.
constexpr int kMaxIterations = 10000000;

std::string toHex(const unsigned char* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xf];
    }
    return out;
}

// Two digits make one byte, in either case: "4F" gives 79. from_chars must consume both, so "4g"
// fails; on failure `out` may hold the bytes read so far.
bool fromHex(std::string_view hex, std::vector<unsigned char>& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [p, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (ec != std::errc() || p != hex.data() + i + 2) return false;
        out.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt, int iterations) {
    std::vector<unsigned char> digest(kDigestBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), kDigestBytes, digest.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return digest;
}

}  // namespace

std::string randomHex(int bytes) {
    std::vector<unsigned char> buffer(static_cast<size_t>(bytes));
    if (RAND_bytes(buffer.data(), bytes) != 1) throw std::runtime_error("no secure random source");
    return toHex(buffer.data(), buffer.size());
}

std::string sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return toHex(digest, size);
}

std::string hashPassword(std::string_view password, int iterations) {
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), kSaltBytes) != 1) throw std::runtime_error("no secure random source");
    auto digest = derive(password, salt, iterations);
    return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + toHex(salt.data(), salt.size()) + "$" +
        toHex(digest.data(), digest.size());
}

bool verifyPassword(std::string_view password, std::string_view stored) {
    constexpr std::string_view prefix = "pbkdf2-sha256$";
    if (!stored.starts_with(prefix)) return false;
    stored.remove_prefix(prefix.size());
    size_t a = stored.find('$');
    // Without a first '$', b becomes npos too, so one test covers both.
    size_t b = a == std::string_view::npos ? a : stored.find('$', a + 1);
    if (b == std::string_view::npos) return false;
    int iterations = 0;
    auto [p, ec] = std::from_chars(stored.data(), stored.data() + a, iterations);
    if (ec != std::errc() || p != stored.data() + a || iterations < 1 || iterations > kMaxIterations) return false;
    std::vector<unsigned char> salt, expected;
    // The length check also guarantees that the comparison below has kDigestBytes to read.
    if (!fromHex(stored.substr(a + 1, b - a - 1), salt) || !fromHex(stored.substr(b + 1), expected) ||
        expected.size() != kDigestBytes)
        return false;
    auto digest = derive(password, salt, iterations);
    // Takes the same time wherever the first difference lies, unlike memcmp.
    return CRYPTO_memcmp(digest.data(), expected.data(), kDigestBytes) == 0;
}

}  // namespace portal
