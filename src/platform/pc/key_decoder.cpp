// The key decoder: the terminal's bytes queued until they make a key, keys
// taken in order, and what is incomplete resolved when its time is up.
#include "platform/pc/key_decoder.hpp"

#include "platform/pc/key_parse.hpp"

void KeyDecoder::Feed(std::string_view bytes, long nowMs) {
  for (char byte : bytes) {
    if (skipping_) {
      // The rest of an overlong sequence, up to its final byte, goes with it.
      auto code = static_cast<unsigned char>(byte);
      if (code >= 0x20 && code <= 0x3F) continue;
      skipping_ = false;
      if (code >= 0x40 && code <= 0x7E) continue;
    }
    pending_.push_back(byte);
    pendingSince_ = nowMs;
    Drain(false);
  }
}

void KeyDecoder::Expire(long nowMs) {
  if (!pending_.empty() && nowMs - pendingSince_ >= kSequenceTimeoutMs) Drain(true);
}

long KeyDecoder::MsUntilExpiry(long nowMs) const {
  if (pending_.empty()) return -1;
  long left = pendingSince_ + kSequenceTimeoutMs - nowMs;
  return left > 0 ? left : 0;
}

std::optional<KeyEvent> KeyDecoder::Take() {
  if (keys_.empty()) return std::nullopt;
  KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Drain(bool force) {
  while (!pending_.empty()) {
    Parsed parsed = Parse(pending_, charset_);
    if (parsed.What == Parsed::kNeedMore) {
      if (!force) return;
      parsed = ParseTimedOut(pending_);
    }
    keys_.push_back(parsed.Key);
    pending_.erase(0, parsed.Length);
    if (parsed.What == Parsed::kOverlong) {
      skipping_ = true;
      std::string rest = std::move(pending_);
      pending_.clear();
      Feed(rest, pendingSince_);
      return;
    }
  }
}
