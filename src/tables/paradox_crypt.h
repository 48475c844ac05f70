// Password protection of Paradox tables. A protected table stores a 32-bit checksum of its
// password in the header; the same number is the key that scrambles every data block (in
// 256-byte chunks, varied by the block number) and every 256-byte chunk of the .MB file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lhx::tables {

// The checksum a table protected by `password` stores in its header (0 for no password).
uint32_t PasswordChecksum(std::string_view password);

// `size` must be a multiple of 256.
void EncryptDataBlock(uint8_t* block, size_t size, uint32_t key, uint32_t block_number);
void DecryptDataBlock(uint8_t* block, size_t size, uint32_t key, uint32_t block_number);
void EncryptBlobChunks(uint8_t* data, size_t size, uint32_t key);
void DecryptBlobChunks(uint8_t* data, size_t size, uint32_t key);

}  // namespace lhx::tables
