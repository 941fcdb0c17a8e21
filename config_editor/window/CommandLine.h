#pragma once

// Stores a single command-line argument as the document the editor opens first (LastFile in
// conf.ini); any other number of arguments leaves conf.ini alone.
void StoreDocumentArgument(int argc, char* argv[]);
