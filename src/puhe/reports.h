#pragma once
// What vorkel-puhe tells the user about speaking, in Finnish (UTF-8): why espeak-ng failed on a
// text, and the report at the end.
#include <cstddef>
#include <string>
#include <vector>

#include "puhe/voice.h"

namespace vorkel::puhe {

// espeak-ng's exit code when it could not be started at all.
inline constexpr int kSpeechNotStarted = -1;
inline constexpr int kSpeechCommandNotFound = 127;
// Its "exit code" when its audio for one text passed kMostSpeechAudioBytes: a text of 255
// characters is under a minute of speech, some megabytes; more is an espeak-ng gone wrong.
inline constexpr int kSpeechTooMuchAudio = -2;
inline constexpr std::size_t kMostSpeechAudioBytes = 8 << 20;

// Why espeak-ng failed on a text, from its exit code and messages: the common failures in
// Finnish with espeak-ng's own first line after them in parentheses, cut to some tens of
// characters.
std::string SpeechFailureReason(int status, const std::string& messages);

// The lines of the end report, without the program's name: texts left unspoken, texts whose
// speech failed, and where espeak-ng's messages are, or why the log lost them. Empty when nothing
// went wrong.
std::vector<std::string> TallyReport(const VoiceTally& tally, const std::string& log_path);

}  // namespace vorkel::puhe
