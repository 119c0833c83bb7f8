// The writers of the hosts' own colour codes, one file each (pipe_codes.cpp,
// pcboard_codes.cpp, wildcat_codes.cpp, avatar_codes.cpp, ctrl_a_codes.cpp),
// each from the cells under the same answers as the ANSI encoder, with the
// same observer. host_codes.hpp chooses among them by format.
#pragma once

#include <cstdint>
#include <string>

#include "common/picture.hpp"
#include "encoder/core/colour_encoding.hpp"
#include "encoder/core/colour_file.hpp"

/// The forms without cursor positions write the rows in order from where the
/// cursor stands (after the format's clear screen with answers.ClearFirst;
/// HomeFirst and the tail are not theirs and are not read). A row's blanks
/// that show nothing are left off its end, and its line end with them; a row
/// whose 80th cell shows has no line end: every terminal puts the next
/// character at the next row's start, whether it wraps at once or late.
std::string PipeCodeBytes(const Picture& picture, const ColourAnswers& answers,
                          EncoderObserver* observer = nullptr);
std::string PcBoardCodeBytes(const Picture& picture, const ColourAnswers& answers,
                             EncoderObserver* observer = nullptr);

/// The cells as PcBoardCodeBytes writes them: attribute 00h a blank in light
/// grey on black, FFh as 7Fh.
void PcBoardWritable(Picture& picture);
std::string WildcatCodeBytes(const Picture& picture, const ColourAnswers& answers,
                             EncoderObserver* observer = nullptr);
std::string CtrlACodeBytes(const Picture& picture, const ColourAnswers& answers,
                           EncoderObserver* observer = nullptr);

/// Avatar/0: with ClearFirst or HomeFirst the positioned form (every cell of
/// the first 25 rows at most, each row from its own cursor position, the tail
/// as the .COL's), otherwise the rows in order like the others.
std::string AvatarCodeBytes(const Picture& picture, const ColourAnswers& answers,
                            const ColourTail& tail, EncoderObserver* observer = nullptr);
