#pragma once
// Puts the movement shapes into the running console: the shape generator's model (the playbacks', the
// main desk's and the pad's hooks), the shape commands and the dialog's values, the shape files with
// their thumbnails (start-up's thumbnail check), the shape browser, and the main window's "Shapes"
// entries: "Save current fixtures shape" and the two "Apply saved shape to Selected …"; the chase
// effects, step shifts and movement transforms with the generator window ("Advanced FX Tool", which
// answers the property picker's effect creator) and the shape properties dialog.
class Console;
class Main;

void installShapes(Console &console, Main &main);
