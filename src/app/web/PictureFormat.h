#pragma once

// The picture the page paints each frame, written once for both sides: the game fills it
// (WebGame) and the build copies every `inline constexpr int` below into the page script as
// PICTURE.<name without its k>, which Page.js reads.
//
// The picture is an array of floats: a header, then commands in drawing order. The triangles'
// corners lie apart, in a vertex array of kVertexBytes each: x and y (32-bit floats, canvas
// pixels), red, green, blue and alpha (bytes), then u and v (16-bit, of a texture the page may
// use; 0 for a flat colour).

namespace web::picture {

// ---- the header
/// The colour the picture starts from, 0 to 1.
inline constexpr int kClearRed = 0;
inline constexpr int kClearGreen = 1;
inline constexpr int kClearBlue = 2;
/// The share of the screen's resolution the picture asks to be drawn at (graphics quality).
inline constexpr int kResolutionShare = 3;
/// The strength (0.2 to 1) of a crash in the frame that rumbles the phone; 0 for none.
inline constexpr int kRumble = 4;
inline constexpr int kHeaderLength = 5;

// ---- commands, each starting with its kind
inline constexpr int kKindTriangles = 0;
inline constexpr int kKindText = 1;

/// Triangles: the first corner in the vertex array and the number of corners (3 each).
inline constexpr int kTrianglesFirst = 1;
inline constexpr int kTrianglesCount = 2;
inline constexpr int kTrianglesLength = 3;

/// A row of text as the engine laid it out, drawn centred on its place and turned about it:
/// the index of its characters (web_text), its centre, the font's size in whole pixels, the
/// colour (0 to 1) and the turn in radians clockwise.
inline constexpr int kTextIndex = 1;
inline constexpr int kTextCenterX = 2;
inline constexpr int kTextCenterY = 3;
inline constexpr int kTextPixels = 4;
inline constexpr int kTextRed = 5;
inline constexpr int kTextGreen = 6;
inline constexpr int kTextBlue = 7;
inline constexpr int kTextAlpha = 8;
inline constexpr int kTextRotation = 9;
inline constexpr int kTextLength = 10;

// ---- the vertex array
inline constexpr int kVertexBytes = 16;
inline constexpr int kVertexColorByte = 8;
inline constexpr int kVertexTextureByte = 12;

}  // namespace web::picture
