#pragma once
// The SGR parameters that give a PC colour (0 to 15) as the foreground or the background, in the
// shortest form that shows the colour the terminal is asked for: with 16 colours, the terminal's
// own entry (30 to 37, 90 to 97); with 256, the PC's own colour as the nearest entry of the
// palette's cube and greys (38;5;N), which terminals agree on; with RGB, the colour itself
// (38;2;R;G;B). Where the standard palette's entry of the 16-colour code is the PC colour itself
// (black #000000 and bright white #FFFFFF), that code is the shorter form of the same colour.

#include <string>

enum class TColourDepth { Sixteen, Palette256, Direct };

// Appends the parameters (without a separator before them) to Params.
void AppendColourParams(std::string &Params, int Pc, bool Background, TColourDepth Depth);
