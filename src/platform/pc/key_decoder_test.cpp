// The key decoder fed what real terminals send (xterm, tmux, screen, the
// Linux console, rxvt), against the PC's codes for the same keys.
#include "platform/pc/key_decoder.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/key_decoder_test_util.hpp"

namespace {

using key_test::Decode;
using key_test::Show;

// A key with a character: Show prints only its code, so Ch('A') reads "41".
KeyEvent Ch(std::uint8_t code) {
  return KeyEvent{code, false};
}
// A key without a character: the code is a PC scan code, and Show puts "0+" before it. The flag
// matters because the numbers overlap: Scan(0x48) is Up, while Ch(0x48) would be the letter H.
KeyEvent Scan(std::uint8_t code) {
  return KeyEvent{code, true};
}

// Bytes is a view, and one made from a bare literal ends at the first NUL, so a row with a zero
// byte in its input must give the length itself. Keys lists everything the bytes give, in order,
// including what only the timeout brings out.
struct Case {
  const char* Name;
  std::string_view Bytes;
  std::vector<KeyEvent> Keys;
};

// Runs every row through Decode, which makes a new decoder each time, so nothing left pending by
// one row can change the next.
void Check(const std::vector<Case>& cases, InputCharset charset = InputCharset::Utf8) {
  for (const Case& c : cases) {
    // Decode also lets the timeout pass, so rows that stop in the middle of a sequence still end
    // in a key.
    std::vector<KeyEvent> got = Decode(c.Bytes, charset);
    // Compared as text so that a failure shows the codes; a failing row does not stop the ones
    // after it.
    EXPECT_EQ(Show(got), Show(c.Keys)) << c.Name;
  }
}

// One key reaches its code by several routes: a final letter after ESC [ or ESC O goes through
// LetterKey, a number before "~" through TildeKey. ESC [ F, ESC O F, ESC [ 4 ~ and ESC [ 8 ~ must
// all end as End, 0x4F.
TEST(KeyDecoder, CursorAndEditingKeysOfEveryTerminal) {
  Check({
      {"xterm Up", "\x1b[A", {Scan(0x48)}},
      {"xterm Down", "\x1b[B", {Scan(0x50)}},
      {"xterm Right", "\x1b[C", {Scan(0x4D)}},
      {"xterm Left", "\x1b[D", {Scan(0x4B)}},
      {"application-mode Up", "\x1bOA", {Scan(0x48)}},
      {"application-mode Left", "\x1bOD", {Scan(0x4B)}},
      {"xterm Home", "\x1b[H", {Scan(0x47)}},
      {"xterm End", "\x1b[F", {Scan(0x4F)}},
      {"xterm application Home", "\x1bOH", {Scan(0x47)}},
      {"xterm application End", "\x1bOF", {Scan(0x4F)}},
      {"tmux/screen/linux Home", "\x1b[1~", {Scan(0x47)}},
      {"tmux/screen/linux End", "\x1b[4~", {Scan(0x4F)}},
      {"rxvt Home", "\x1b[7~", {Scan(0x47)}},
      {"rxvt End", "\x1b[8~", {Scan(0x4F)}},
      {"Insert", "\x1b[2~", {Scan(0x52)}},
      {"Delete", "\x1b[3~", {Scan(0x53)}},
      {"PgUp", "\x1b[5~", {Scan(0x49)}},
      {"PgDn", "\x1b[6~", {Scan(0x51)}},
      {"Shift-Tab", "\x1b[Z", {Scan(0x0F)}},
      {"xterm keypad 5", "\x1b[E", {Scan(0x4C)}},
      {"xterm application keypad 5", "\x1bOE", {Scan(0x4C)}},
      {"linux console keypad 5", "\x1b[G", {Scan(0x4C)}},
  });
}

// The modifier parameter is one more than a set of bits, so 5 gives 4 (Ctrl) and 6 gives 5 (Ctrl
// with Shift), where Ctrl decides the code. In rxvt's lower-case forms the introducer tells the
// modifier: ESC [ a is Shift-Up, ESC O a is Ctrl-Up. Its Alt is an extra Esc in front: Parse reads
// the sequence from the second Esc, applies WithAlt and counts one byte more, four for ESC ESC [
// A.
TEST(KeyDecoder, ModifiedCursorKeys) {
  Check({
      {"xterm Ctrl-Left", "\x1b[1;5D", {Scan(0x73)}},
      {"xterm Ctrl-Right", "\x1b[1;5C", {Scan(0x74)}},
      {"xterm Ctrl-Up", "\x1b[1;5A", {Scan(0x8D)}},
      {"xterm Ctrl-Down", "\x1b[1;5B", {Scan(0x91)}},
      {"xterm Ctrl-Home", "\x1b[1;5H", {Scan(0x77)}},
      {"xterm Ctrl-End", "\x1b[1;5F", {Scan(0x75)}},
      {"tmux Ctrl-Home", "\x1b[1;5~", {Scan(0x77)}},
      {"Ctrl-PgUp", "\x1b[5;5~", {Scan(0x84)}},
      {"Ctrl-PgDn", "\x1b[6;5~", {Scan(0x76)}},
      {"Ctrl-Ins", "\x1b[2;5~", {Scan(0x92)}},
      {"Ctrl-Del", "\x1b[3;5~", {Scan(0x93)}},
      {"Shift-Up is Up", "\x1b[1;2A", {Scan(0x48)}},
      {"Shift-Ctrl-Left is Ctrl-Left", "\x1b[1;6D", {Scan(0x73)}},
      {"Alt-Up", "\x1b[1;3A", {Scan(0x98)}},
      {"Alt-Left", "\x1b[1;3D", {Scan(0x9B)}},
      {"Alt-Right", "\x1b[1;3C", {Scan(0x9D)}},
      {"Alt-Down", "\x1b[1;3B", {Scan(0xA0)}},
      {"Alt-Home", "\x1b[1;3H", {Scan(0x97)}},
      {"Alt-End", "\x1b[1;3F", {Scan(0x9F)}},
      {"Alt-PgUp", "\x1b[5;3~", {Scan(0x99)}},
      {"Alt-PgDn", "\x1b[6;3~", {Scan(0xA1)}},
      {"Alt-Ins", "\x1b[2;3~", {Scan(0xA2)}},
      {"Alt-Del", "\x1b[3;3~", {Scan(0xA3)}},
      {"Meta-Up (xterm's meta bit) as Alt", "\x1b[1;9A", {Scan(0x98)}},
      {"Ctrl-keypad 5", "\x1b[1;5E", {Scan(0x8F)}},
      {"Alt-keypad 5: no PC code", "\x1b[1;3E", {kUnknownKey}},
      {"rxvt Shift-Up", "\x1b[a", {Scan(0x48)}},
      {"rxvt Ctrl-Up", "\x1bOa", {Scan(0x8D)}},
      {"rxvt Ctrl-Left", "\x1bOd", {Scan(0x73)}},
      {"rxvt Ctrl-Home", "\x1b[7^", {Scan(0x77)}},
      {"rxvt Ctrl-PgDn", "\x1b[6^", {Scan(0x76)}},
      {"rxvt Alt-Up", "\x1b\x1b[A", {Scan(0x98)}},
      {"rxvt Alt-F1", "\x1b\x1bOP", {Scan(0x68)}},
      {"rxvt Alt-Ctrl-Up keeps Ctrl", "\x1b\x1bOa", {Scan(0x8D)}},
      {"rxvt Alt-Shift-Tab: no PC code", "\x1b\x1b[Z", {kUnknownKey}},
  });
}

// The numbers before "~" have gaps (15 is F5, 17 is F6), so TildeKey counts from the start of each
// run: 34 is 3 past 31, which makes F7 into F10, with Shift added. The PC codes have a break too:
// F1 to F10 run on for each modifier, as 0x54 to 0x5D with Shift, but F11 and F12 lie apart from
// 0x85 on. The rows therefore try the ends of the runs.
TEST(KeyDecoder, FunctionKeysWithEveryModifier) {
  Check({
      {"xterm F1", "\x1bOP", {Scan(0x3B)}},
      {"xterm F4", "\x1bOS", {Scan(0x3E)}},
      {"F5", "\x1b[15~", {Scan(0x3F)}},
      {"F6", "\x1b[17~", {Scan(0x40)}},
      {"F10", "\x1b[21~", {Scan(0x44)}},
      {"F11", "\x1b[23~", {Scan(0x85)}},
      {"F12", "\x1b[24~", {Scan(0x86)}},
      {"old xterm / rxvt F1", "\x1b[11~", {Scan(0x3B)}},
      {"old xterm / rxvt F4", "\x1b[14~", {Scan(0x3E)}},
      {"linux console F1", "\x1b[[A", {Scan(0x3B)}},
      {"linux console F5", "\x1b[[E", {Scan(0x3F)}},
      {"xterm Shift-F1", "\x1b[1;2P", {Scan(0x54)}},
      {"xterm Shift-F4", "\x1b[1;2S", {Scan(0x57)}},
      {"xterm Shift-F5", "\x1b[15;2~", {Scan(0x58)}},
      {"xterm Shift-F10", "\x1b[21;2~", {Scan(0x5D)}},
      {"xterm Shift-F11", "\x1b[23;2~", {Scan(0x87)}},
      {"xterm Shift-F12", "\x1b[24;2~", {Scan(0x88)}},
      {"xterm Ctrl-F1", "\x1b[1;5P", {Scan(0x5E)}},
      {"xterm Ctrl-F5", "\x1b[15;5~", {Scan(0x62)}},
      {"xterm Ctrl-F10", "\x1b[21;5~", {Scan(0x67)}},
      {"xterm Ctrl-F11", "\x1b[23;5~", {Scan(0x89)}},
      {"xterm Ctrl-F12", "\x1b[24;5~", {Scan(0x8A)}},
      {"xterm Alt-F1", "\x1b[1;3P", {Scan(0x68)}},
      {"xterm Alt-F10", "\x1b[21;3~", {Scan(0x71)}},
      {"xterm Alt-F11", "\x1b[23;3~", {Scan(0x8B)}},
      {"xterm Alt-F12", "\x1b[24;3~", {Scan(0x8C)}},
      {"older xterm Ctrl-F1", "\x1bO5P", {Scan(0x5E)}},
      {"SS3 with the modifier after a 1", "\x1bO1;2Q", {Scan(0x55)}},
      {"linux/rxvt Shift-F3", "\x1b[25~", {Scan(0x56)}},
      {"linux/rxvt Shift-F4", "\x1b[26~", {Scan(0x57)}},
      {"linux/rxvt Shift-F5", "\x1b[28~", {Scan(0x58)}},
      {"linux/rxvt Shift-F6", "\x1b[29~", {Scan(0x59)}},
      {"linux/rxvt Shift-F7", "\x1b[31~", {Scan(0x5A)}},
      {"linux/rxvt Shift-F10", "\x1b[34~", {Scan(0x5D)}},
      {"rxvt Shift-F11", "\x1b[23$", {Scan(0x87)}},
      {"rxvt Shift-F12", "\x1b[24$", {Scan(0x88)}},
      {"rxvt Ctrl-F1", "\x1b[11^", {Scan(0x5E)}},
      {"rxvt Ctrl-F12", "\x1b[24^", {Scan(0x8A)}},
      {"rxvt Ctrl-Shift-F2 is Ctrl-F2", "\x1b[12@", {Scan(0x5F)}},
  });
}

// Alt codes follow the place of the key on the keyboard, not the alphabet: Q is 0x10 and P, at the
// other end of its row, 0x19. Alt-O is the special one, since ESC O also starts an SS3 sequence;
// it waits until ParseTimedOut settles it.
TEST(KeyDecoder, AltWithATypedKey) {
  // "\x1b" stands apart from a following a, 1, 9 or 0 because a hex escape takes in every hex
  // digit after it; written together they would be one escape.
  Check({
      {"Alt-X", "\x1bx", {Scan(0x2D)}},
      {"Alt-Shift-X", "\x1bX", {Scan(0x2D)}},
      {"Alt-Q", "\x1bq", {Scan(0x10)}},
      {"Alt-P", "\x1bp", {Scan(0x19)}},
      {"Alt-A",
       "\x1b"
       "a",
       {Scan(0x1E)}},
      {"Alt-L", "\x1bl", {Scan(0x26)}},
      {"Alt-Z", "\x1bz", {Scan(0x2C)}},
      {"Alt-M", "\x1bm", {Scan(0x32)}},
      {"Alt-Y", "\x1by", {Scan(0x15)}},
      {"Alt-N", "\x1bn", {Scan(0x31)}},
      {"Alt-1",
       "\x1b"
       "1",
       {Scan(0x78)}},
      {"Alt-9",
       "\x1b"
       "9",
       {Scan(0x80)}},
      {"Alt-0",
       "\x1b"
       "0",
       {Scan(0x81)}},
      {"Alt-minus", "\x1b-", {Scan(0x82)}},
      {"Alt-equals", "\x1b=", {Scan(0x83)}},
      {"Alt-Backspace", "\x1b\x7f", {Scan(0x0E)}},
      {"Alt-Enter", "\x1b\r", {Scan(0x1C)}},
      {"Esc Tab: the Linux console's Shift-Tab", "\x1b\t", {Scan(0x0F)}},
      {"Alt-O once nothing follows", "\x1bO", {Scan(0x18)}},
      {"Alt with a character the PC has no Alt code for", "\x1b!", {kUnknownKey}},
      {"Alt with a non-ASCII character", "\x1b\xc3\xa9", {kUnknownKey}},
      {"Alt-Ctrl-A", "\x1b\x01", {kUnknownKey}},
  });
}

// What matters here is how many bytes the unknown key uses up. A control or a new Esc that breaks
// a sequence is not part of it: in ESC [ 1 ; CR the key takes four bytes, and CR is then read as
// Enter. Once a sequence is overlong, Feed drops the rest through its final byte. The "!" after
// the "q" lies in the range dropped while skipping, so it appears only if skipping ended at the
// "q".
TEST(KeyDecoder, UnknownCompleteSequencesAreOneKeyWithoutACharacter) {
  Check({
      {"an unknown tilde key", "\x1b[99~", {kUnknownKey}},
      {"CSI u (kitty)", "\x1b[97;5u", {kUnknownKey}},
      {"modifyOtherKeys", "\x1b[27;5;9~", {kUnknownKey}},
      {"focus in", "\x1b[I", {kUnknownKey}},
      {"a mouse report", "\x1b[<0;10;5M", {kUnknownKey}},
      {"a private reply", "\x1b[?1;2c", {kUnknownKey}},
      {"an intermediate byte", "\x1b[1 q", {kUnknownKey}},
      {"an unknown SS3", "\x1bOz", {kUnknownKey}},
      {"a cursor move is not a key", "\x1b[2A", {kUnknownKey}},
      {"linux console unknown", "\x1b[[Z", {kUnknownKey}},
      {"then text goes on", "\x1b[4~x", {Scan(0x4F), Ch('x')}},
      {"an unknown key then Enter", "\x1b[99~\r", {kUnknownKey, Ch(13)}},
      {"back to back", "\x1b[A\x1b[1;5D\x1bOP", {Scan(0x48), Scan(0x73), Scan(0x3B)}},
      {"a sequence broken by a control", "\x1b[1;\r", {kUnknownKey, Ch(13)}},
      {"a sequence broken by a new one", "\x1b[1\x1b[B", {kUnknownKey, Scan(0x50)}},
      {"an endless sequence is one key",
       "\x1b[11111111111111111111111111111111111111111111;5A",
       {kUnknownKey}},
      {"an endless sequence and then text",
       "\x1b[1111111111111111111111111111111111111111111111111 q!",
       {kUnknownKey, Ch('!')}},
  });
}

// UTF-8 is put together six bits at a time: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9, which is
// 0x82 in code page 437. A byte that does not continue a character stays pending, so the "y" after
// C3 survives. Two Escs wait for a third byte; at the timeout ParseTimedOut takes one Esc at a
// time, and Drain goes round again for the second.
TEST(KeyDecoder, CharactersAndControls) {
  Check({
      {"letters", "aZ", {Ch('a'), Ch('Z')}},
      {"Enter as CR", "\r", {Ch(13)}},
      {"Enter as LF", "\n", {Ch(13)}},
      {"Backspace as DEL", "\x7f", {Ch(8)}},
      {"Backspace as BS", "\x08", {Ch(8)}},
      {"Tab", "\t", {Ch(9)}},
      {"Ctrl-C is a character", "\x03", {Ch(3)}},
      {"Ctrl-Z", "\x1a", {Ch(26)}},
      {"Ctrl-@ is 0 then 3 and takes nothing after it",
       std::string_view("\0x", 2),
       {Scan(3), Ch('x')}},
      {"UTF-8 e acute", "\xc3\xa9", {Ch(0x82)}},
      {"UTF-8 box corner", "\xe2\x94\x8c", {Ch(0xDA)}},
      {"UTF-8 outside code page 437", "\xe2\x82\xac", {kUnknownKey}},
      {"UTF-8 four bytes", "\xf0\x9f\x98\x80", {kUnknownKey}},
      {"a stray continuation byte", "\x80y", {kUnknownKey, Ch('y')}},
      {"a truncated character", "\xc3y", {kUnknownKey, Ch('y')}},
      {"a character cut off at the end", "\xe2\x94", {kUnknownKey}},
      {"a lone Esc", "\x1b", {Ch(27)}},
      {"Esc Esc", "\x1b\x1b", {Ch(27), Ch(27)}},
      {"Esc then an Alt key", "\x1b\x1bx", {Ch(27), Scan(0x2D)}},
  });
  // In Latin-1 each byte from 0x80 up is complete in itself. As UTF-8, E9 would be the lead of a
  // three-byte character and would wait for more.
  Check(
      {
          {"Latin-1 e acute", "\xe9", {Ch(0x82)}},
          {"Latin-1 pound", "\xa3", {Ch(0x9C)}},
          {"a C1 byte", "\x9b", {kUnknownKey}},
          {"a character code page 437 lacks", "\xbe", {kUnknownKey}},
      },
      InputCharset::Latin1);
}

// The keypad's digits are the finals p to y, counted from '0': y is 9 past p. They come out as
// characters, not scan codes, and each ends at its final letter, so several can follow one another
// without a timeout.
TEST(KeyDecoder, KeypadInApplicationMode) {
  Check({
      {"digits", "\x1bOp\x1bOy", {Ch('0'), Ch('9')}},
      {"Enter", "\x1bOM", {Ch(13)}},
      {"operators",
       "\x1bOj\x1bOk\x1bOm\x1bOn\x1bOo",
       {Ch('*'), Ch('+'), Ch('-'), Ch('.'), Ch('/')}},
  });
}

// Bytes that come apart in time: a sequence split across reads is still one
// key as long as its pieces come within the timeout.
TEST(KeyDecoder, TimeDecidesWhereAKeyEnds) {
  // One decoder serves the whole test, so each part must take all its keys before the next begins.
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  EXPECT_FALSE(decoder.Take());
  EXPECT_EQ(decoder.MsUntilExpiry(0), KeyDecoder::kSequenceTimeoutMs);
  EXPECT_EQ(decoder.MsUntilExpiry(10), KeyDecoder::kSequenceTimeoutMs - 10);
  // At 99 ms the Esc is one short of the limit. Expire stores no time, so the next Feed can go
  // back to 10.
  decoder.Expire(KeyDecoder::kSequenceTimeoutMs - 1);
  EXPECT_FALSE(decoder.Take());
  decoder.Feed("[1", 10);
  // Each byte restarts the wait, which now runs from 20.
  decoder.Feed(";5", 20);
  decoder.Expire(35);  // 15 ms after the last piece: still waiting
  EXPECT_FALSE(decoder.Take());
  // The final byte completes ESC [ 1 ; 5 D, and the key is queued at once, without Expire.
  decoder.Feed("D", 40);
  EXPECT_EQ(decoder.Take(), Scan(0x73));
  // Nothing is pending, which is -1; 0 would mean that something is due now.
  EXPECT_EQ(decoder.MsUntilExpiry(40), -1);

  // Esc, and the letter only after the timeout: Esc and the letter, not Alt.
  decoder.Feed("\x1b", 100);
  // Exactly 100 ms is enough. Feed does not look at the age of what is pending, so Expire has to
  // come first; otherwise the "x" would join the Esc as Alt-X.
  decoder.Expire(100 + KeyDecoder::kSequenceTimeoutMs);
  decoder.Feed("x", 200);
  EXPECT_EQ(decoder.Take(), Ch(27));
  EXPECT_EQ(decoder.Take(), Ch('x'));
  EXPECT_FALSE(decoder.Take());

  // A sequence that stops halfway is one key, never text.
  decoder.Feed("\x1b[4", 300);
  // ParseTimedOut takes all three bytes as one key, though a "~" in time would have made them End.
  decoder.Expire(300 + KeyDecoder::kSequenceTimeoutMs);
  EXPECT_EQ(decoder.Take(), kUnknownKey);
  EXPECT_FALSE(decoder.Take());
  // Nothing is left for the late "~" to finish, so it is an ordinary character.
  decoder.Feed("~", 400);
  EXPECT_EQ(decoder.Take(), Ch('~'));
}

}  // namespace
