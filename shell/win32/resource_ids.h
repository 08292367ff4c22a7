// Ids of the resources quorvane.exe carries besides its icon, manifest and version block: read
// by the resource compiler (assets/quorvane.rc) and by the program.
#pragma once

// The embedded faces, cut down to the program's own texts at build time: "Quorvane Interface"
// and "Quorvane Field".
#define QUORVANE_INTERFACE_FONT 201
#define QUORVANE_FIELD_FONT 202
