// The button-template merge of a document into the work copy.
#include "FuzzTarget.h"

#include "config_editor/model/ButtonTemplateMerger.h"

NIMBO_FUZZ_TARGET(ButtonMerge)
{
    fuzz::Prepare();
    const fuzz::InputFile file(data, size, ".xml");
    ButtonTemplateMerger merger;
    bool hasButtons = false;
    merger.MergeButtonTemplate(file.path(), &hasButtons);
    return 0;
}
