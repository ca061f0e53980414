// What a text field takes of the keyboard: the same letters in every field, and only those that it can show.
#pragma once

// The next typed character, as key_ascii gives it, or NO_CHARACTER: also in place of one that a font of the text fields
// cannot draw, such as the umlauts of a German keyboard, and of the control character that Delete types. Such a
// character would show as a blank here, and reach the log and other machines as a byte of no character set.
int typed_character();
