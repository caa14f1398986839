/*
 * Keeps the piece length that the header's templates divide lines by.
 */
#include "TMemoPieces.h"

#include <cassert>

TMemoPieces::TMemoPieces(int length) : length_(length) { assert(length >= 2); }

int TMemoPieces::length() const { return length_; }
