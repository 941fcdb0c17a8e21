/*
 * Adds a CR before each bare LF in output that arrives in pieces, keeping across calls whether the
 * last byte passed through was a CR.
 */
#include "images/CrLfLineEnds.h"

QByteArray CrLfLineEnds::Convert(const QByteArray& piece)
{
    QByteArray out;
    out.reserve(piece.size() + piece.count('\n'));
    qsizetype from = 0;
    for (qsizetype lf = piece.indexOf('\n'); lf >= 0; lf = piece.indexOf('\n', from)) {
        out.append(piece.constData() + from, lf - from);
        // An LF at the start of a piece looks back at the previous piece, so "a\r" followed by
        // "\nb" gives "a\r\nb" with no second CR.
        const bool crBefore = lf > 0 ? piece.at(lf - 1) == '\r' : afterCr_;
        if (!crBefore)
            out.append('\r');
        out.append('\n');
        from = lf + 1;
    }
    out.append(piece.constData() + from, piece.size() - from);
    // An empty piece leaves the flag unchanged, so "\r", "", "\n" still yields a single CR.
    if (!piece.isEmpty())
        afterCr_ = piece.endsWith('\r');
    return out;
}
