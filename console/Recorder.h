#pragma once

#include <QFile>
#include <QString>

#include <string>

// One record file: the current state's header, then the received lines, each ending in
// CR LF, up to a line limit. The replay viewer reads these bytes back.
class Recorder
{
public:
    static constexpr int kDefaultMaxLines = 5000;

    // Creates the folder when missing and replaces a file of that name. The header is
    // written as the record files have always had it: every LF of the text becomes CR LF,
    // so its CR LF line ends read CR CR LF. False when the file cannot be created.
    bool Start(const QString& path, const std::string& header, int maxLines);

    // Writes the line while the limit is not reached; false (nothing written) once it is.
    bool Write(const std::string& line);
    // A remark of the console's own between the lines (CR LF added); not counted as a line.
    void Note(const std::string& text);
    // Hands what was written so far to the file, so that a signal that ends the program
    // loses none of it.
    void Flush();

    // Flushes and closes; false when no file was open.
    bool Stop();

    bool IsOpen() const { return file_.isOpen(); }
    int Count() const { return count_; }
    int MaxLines() const { return maxLines_; }

private:
    void WriteLine(const std::string& text);

    QFile file_;
    int count_ = 0;
    int maxLines_ = kDefaultMaxLines;
};
