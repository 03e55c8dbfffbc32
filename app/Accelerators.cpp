#include "app/Accelerators.h"

#include "app/CommandIds.h"

const std::vector<AcceleratorEntry>& GetAccelerators()
{
    constexpr int C = ACCEL_MOD_CTRL;
    constexpr int S = ACCEL_MOD_SHIFT;
    constexpr int A = ACCEL_MOD_ALT;
    static const std::vector<AcceleratorEntry> v = {
        {C | S, 'C', ID_COPY_MEDIUM_IMAGE},
        {C, 'C', ID_EDIT_COPY},
        {C, ACCEL_KEY_INSERT, ID_EDIT_COPY},
        {S, ACCEL_KEY_DELETE, ID_EDIT_CUT},
        {C, 'X', ID_EDIT_CUT},
        {ACCEL_MOD_NONE, ACCEL_KEY_DELETE, ID_EDIT_DELETE},
        {C, 'U', ID_EDIT_DESELECT_ALL},
        {ACCEL_MOD_NONE, ACCEL_KEY_F9, ID_EDIT_PROPERTIES},
        {C, 'V', ID_EDIT_PASTE},
        {S, ACCEL_KEY_INSERT, ID_EDIT_PASTE},
        {C, 'Y', ID_EDIT_REDO},
        {C | S, 'Z', ID_EDIT_REDO},
        {C, 'A', ID_EDIT_SELECT_ALL},
        {A, ACCEL_KEY_BACK, ID_EDIT_UNDO},
        {C, 'Z', ID_EDIT_UNDO},
        {C, 'N', ID_FILE_NEW},
        {C, 'O', ID_FILE_OPEN},
        {C, 'P', ID_FILE_PRINT},
        {C, 'S', ID_FILE_SAVE},
        {ACCEL_MOD_NONE, ACCEL_KEY_F8, ID_CALCULATE_FORCES},
        {C, ACCEL_KEY_F8, ID_CALCULATE_FORCES},
        {C | A | S, ACCEL_KEY_F8, ID_CALCULATE_FORCES},
        {C | A, 'B', ID_ALIGN_BOTTOM},
        {C | A, 'C', ID_ALIGN_CENTER},
        {C | A, 'L', ID_ALIGN_LEFT},
        {C | A, 'M', ID_ALIGN_MIDDLE},
        {C | A, 'R', ID_ALIGN_RIGHT},
        {C | A, 'T', ID_ALIGN_TOP},
        {C | A, 'H', ID_DISTRIBUTE_H},
        {C | A, 'V', ID_DISTRIBUTE_V},
        {ACCEL_MOD_NONE, ACCEL_KEY_F6, ID_NEXT_PANE},
        {S, ACCEL_KEY_F6, ID_PREV_PANE},
        {C | S, 'A', ID_GEAR_BUILDER},
        {C | S, 'G', ID_GEAR_MANAGER},
        {C, 'G', ID_SHOW_GRID},
        {C, 'D', ID_SHOW_ROPE_ANGLES},
        {C, 'B', ID_SHOW_ROPE_BENDERS},
        {C, 'L', ID_SHOW_ROPE_LENGTHS},
        {C, 'K', ID_SNAP_TO_GRID},
        {A, 'Z', ID_ZOOM_BOX},
    };
    return v;
}
