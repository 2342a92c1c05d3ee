#include "lsp/message_reader.h"

#include <algorithm>
#include <charconv>

namespace vorkel::lsp {
namespace {

constexpr std::string_view kLengthName = "content-length:";

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() < lower.size()) return false;
  return std::equal(lower.begin(), lower.end(), text.begin(),
                    [](char l, char c) { return l == Lower(c); });
}

// Where "Content-Length:" stands in text, in any case; npos when nowhere. A body ends without a
// line end, so the next header may follow it on its line.
std::size_t FindLengthName(std::string_view text) {
  for (std::size_t at = text.find_first_of("cC"); at != std::string_view::npos;
       at = text.find_first_of("cC", at + 1)) {
    if (StartsIgnoringCase(text.substr(at), kLengthName)) return at;
  }
  return std::string_view::npos;
}

// The length a header block gives; false when a line of it is not "Name: value" or the length
// is missing, given twice or not a number.
bool LengthOf(std::string_view header, std::uint64_t& length) {
  bool found = false;
  while (!header.empty()) {
    const std::size_t end = header.find('\n');
    std::string_view line = header.substr(0, end);
    header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find(':') == std::string_view::npos) return false;
    if (!StartsIgnoringCase(line, kLengthName)) continue;
    std::string_view value = line.substr(kLengthName.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (found || value.empty() || error != std::errc() || stop != value.data() + value.size()) {
      return false;
    }
    found = true;
  }
  return found;
}

}  // namespace

void MessageReader::Feed(std::string_view bytes) {
  // Bytes of a message passed over are never kept.
  if (state_ == State::kPassOver && pending_.empty()) {
    const std::uint64_t passed = std::min<std::uint64_t>(remaining_, bytes.size());
    remaining_ -= passed;
    bytes.remove_prefix(static_cast<std::size_t>(passed));
    if (remaining_ == 0) state_ = State::kHeader;
  }
  pending_.append(bytes);
}

bool MessageReader::Next(FramedEvent& event) {
  for (;;) {
    switch (state_) {
      case State::kHeader:
        if (ReadHeader(event)) return true;
        if (state_ == State::kHeader) return false;
        break;
      case State::kBody: {
        if (pending_.size() < remaining_) return false;
        event.kind = FramedEvent::Kind::kMessage;
        event.body.assign(pending_, 0, static_cast<std::size_t>(remaining_));
        pending_.erase(0, static_cast<std::size_t>(remaining_));
        state_ = State::kHeader;
        return true;
      }
      case State::kPassOver: {
        const std::uint64_t passed = std::min<std::uint64_t>(remaining_, pending_.size());
        pending_.erase(0, static_cast<std::size_t>(passed));
        remaining_ -= passed;
        if (remaining_ > 0) return false;
        state_ = State::kHeader;
        break;
      }
      case State::kSeekHeader:
        SeekHeader();
        if (state_ == State::kSeekHeader) return false;
        break;
    }
  }
}

// A whole header read: the body is next (or passed over); a broken one is told and skipped.
bool MessageReader::ReadHeader(FramedEvent& event) {
  std::size_t end = pending_.find("\r\n\r\n");
  std::size_t blank = 4;
  if (const std::size_t bare = pending_.find("\n\n"); bare < end) {
    end = bare;
    blank = 2;
  }
  if (end == std::string::npos) {
    if (pending_.size() <= kMostHeaderBytes) return false;
    end = pending_.size();  // no blank line where one should be: a broken header
    blank = 0;
  }
  std::uint64_t length = 0;
  if (end <= kMostHeaderBytes && LengthOf(std::string_view(pending_).substr(0, end), length)) {
    pending_.erase(0, end + blank);
    remaining_ = length;
    if (length <= kMostContentLength) {
      state_ = State::kBody;
      return false;
    }
    state_ = State::kPassOver;
    event.kind = FramedEvent::Kind::kTooLong;
    event.length = length;
    event.body.clear();
    return true;
  }
  // The next header may begin on a later line of this one, or after a body that follows it.
  const std::size_t first_line_end = pending_.find('\n');
  pending_.erase(0, first_line_end == std::string::npos ? pending_.size() : first_line_end + 1);
  state_ = State::kSeekHeader;
  event.kind = FramedEvent::Kind::kBadHeader;
  event.body.clear();
  return true;
}

void MessageReader::SeekHeader() {
  const std::size_t found = FindLengthName(pending_);
  if (found != std::string::npos) {
    pending_.erase(0, found);
    state_ = State::kHeader;
    return;
  }
  // Only the last bytes may yet begin the name, with the next bytes fed.
  const std::size_t kept = std::min(pending_.size(), kLengthName.size() - 1);
  pending_.erase(0, pending_.size() - kept);
}

}  // namespace vorkel::lsp
