#pragma once
// The name of the file a job is written to when a cut goes to a file.
#include <string>

// The output file's name with the job's name appended ("_" + job name,
// before the extension) when the list holds several jobs, and the extension
// ".plt". Job names come from layers, colours and presets: path separators
// and control characters in them become "_", so that the file stays in the
// chosen folder, and a long name is cut short.
std::u16string BuildJobFileName(const std::u16string& outputFileName, const std::u16string& jobName,
                                bool severalJobs);
