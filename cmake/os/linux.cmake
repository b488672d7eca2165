# Building for Linux (Debian's packages).

# Qt Multimedia plays, in the sound module, what the sound server cannot.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Multimedia Test)

# The object format of the pictures compiled into the program (tools/assetgen).
set(LABWORKS_OBJECT_FORMAT elf)
