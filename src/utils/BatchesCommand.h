#pragma once
// The driver's `batches` command: the draw calls of a frame painted now, each
// with its page (an atlas by name, else the page's size), blend, triangles and
// the screen box it spans, to tell what splits a screen into more calls.
// `batches NAME` also answers with "screen": NAME.
namespace batches {

// Registers the command with the driver (once per process is enough).
void install();

}  // namespace batches
