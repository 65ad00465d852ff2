#pragma once
// Puts the movement shapes into the running console: the shape generator's model (the playbacks', the
// main desk's and the pad's hooks), the shape commands and the dialog's values, the shape files with
// their thumbnails (start-up's thumbnail check), the shape browser, and the main window's "Shapes"
// entries: "Save current fixtures shape" and the two "Apply saved shape to Selected …"; the chase
// effects, step shifts and movement transforms with the generator window ("Advanced FX Tool", which
// answers the property picker's effect creator) and the shape properties dialog.
//
// `installShapes`: the objects of the folder as children of the console, the browser, the generator
// window and the dialog (keys, "Advanced FX Tool"), the "Shapes" menu entries, the palette's
// "UNDO:" caption. The windows also reach `MainDeskTransport::play` (a rotated or resized running
// playback starts again), `Main::showPopupMenu("Groups")`, the attribute controls' `PropertyFace`
// (the value previews), and `FixtureSelection::shapeGeneratorRefreshRequested` (a selection
// refreshes the open window).
class Console;
class Main;

void installShapes(Console &console, Main &main);
