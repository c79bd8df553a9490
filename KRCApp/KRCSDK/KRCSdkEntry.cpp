// The shared library's own unit: the SDK's exported entry points are defined in the public
// layer and marked for export there; this unit only anchors the library.
