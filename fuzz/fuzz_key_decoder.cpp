// Arbitrary terminal input, cut into arbitrary reads at arbitrary times: the decoder
// must neither crash nor hang, and its queue and buffers stay bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  rm::KeyDecoderOptions options;
  options.flavor = static_cast<rm::TerminalFlavor>(data[0] % 3);
  options.f12IsAlt = (data[0] & 4) != 0;
  rm::KeyDecoder decoder(options);
  if (data[0] & 8) decoder.ExpectCursorReport();
  // Each chunk: one control byte (length 0-15 and a time step), then the bytes.
  uint64_t now = data[1];
  size_t pos = 2;
  while (pos < size) {
    const uint8_t control = data[pos++];
    const size_t len = control & 0x0F;
    const size_t take = len < size - pos ? len : size - pos;
    decoder.Feed(data + pos, take, now);
    pos += take;
    now += static_cast<uint64_t>(control >> 4) * 16;
    const int wait = decoder.MsUntilFlush(now);
    if (wait < -1 || wait > options.escTimeoutMs) abort();
    if (control & 0x80) decoder.FlushExpired(now);
    if (decoder.Size() > rm::KeyDecoder::kQueueSize) abort();
    if (control & 0x40) {
      while (!decoder.Empty()) decoder.Pop();
    }
  }
  decoder.FlushNow();
  if (decoder.MsUntilFlush(now) != -1) abort();
  return 0;
}
