// platform/crypto/aes_cbc.cc: AES-128-CBC decryption through OpenSSL's EVP
// interface, which picks the fastest implementation the processor allows.
#include "platform/crypto/aes_cbc.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace platform::crypto {
namespace {

// EVP takes lengths as int: feed it pieces of at most this many bytes, a
// multiple of the block size; CBC chaining carries over between pieces.
constexpr size_t kMaxPiece = size_t{1} << 30;

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const {
    EVP_CIPHER_CTX_free(context);
  }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

Status DecryptPieces(EVP_CIPHER_CTX* context, std::span<const unsigned char> in,
                     unsigned char* out) {
  while (!in.empty()) {
    size_t piece = std::min(in.size(), kMaxPiece);
    int written = 0;
    if (EVP_DecryptUpdate(context, out, &written, in.data(),
                          static_cast<int>(piece)) != 1 ||
        static_cast<size_t>(written) != piece) {
      return Status::Error("decrypt: the cipher library failed");
    }
    in = in.subspan(piece);
    out += piece;
  }
  return Status();
}

// True when the spans share bytes without being the same span.
bool PartlyOverlap(std::span<const unsigned char> a,
                   std::span<const unsigned char> b) {
  if (a.data() == b.data() || a.empty() || b.empty()) return false;
  const auto a_begin = reinterpret_cast<uintptr_t>(a.data());
  const auto b_begin = reinterpret_cast<uintptr_t>(b.data());
  return a_begin < b_begin + b.size() && b_begin < a_begin + a.size();
}

}  // namespace

Status DecryptAes128Cbc(const Key128& key, const Key128& iv,
                        std::span<const unsigned char> ciphertext,
                        std::span<unsigned char> plaintext) {
  if (ciphertext.size() != plaintext.size() ||
      ciphertext.size() % kAesBlockSize != 0) {
    return Status::Error(
        "decrypt: input and output must be whole blocks of equal length");
  }
  if (PartlyOverlap(ciphertext, plaintext)) {
    return Status::Error("decrypt: input and output overlap");
  }
  Context context(EVP_CIPHER_CTX_new());
  if (!context ||
      EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(),
                         iv.data()) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
    return Status::Error("decrypt: cannot set up the cipher");
  }
  if (Status s = DecryptPieces(context.get(), ciphertext, plaintext.data());
      !s.ok())
    return s;
  // With the fill check off and whole blocks in, nothing is held back.
  int tail = 0;
  unsigned char unused[kAesBlockSize];
  if (EVP_DecryptFinal_ex(context.get(), unused, &tail) != 1 || tail != 0) {
    return Status::Error("decrypt: the cipher library failed");
  }
  return Status();
}

}  // namespace platform::crypto
