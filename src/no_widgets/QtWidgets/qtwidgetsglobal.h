// Every Qt Widgets header includes this one first. The core library finds this file before Qt's own
// (its include path lists this folder first), so a Widgets include anywhere in the core stops the build.
#error "The core (script/, player/, checker/ and the plain parts of forms/) uses no Qt Widgets"
