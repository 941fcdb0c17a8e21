#pragma once

#include <QByteArray>

// Gives output CR LF line ends while it passes through in pieces: every LF gets a CR before it
// unless one is there already, also when that CR ended the previous piece. Nothing else changes.
class CrLfLineEnds
{
public:
    QByteArray Convert(const QByteArray& piece);

private:
    // The last byte passed through was a CR.
    bool afterCr_ = false;
};
