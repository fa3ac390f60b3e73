// The model as a screen reaches it: looked up on every use, never kept. A cloud restore destroys
// the model and the next use makes a new one from the restored file, so a screen that outlives
// the restore (a battle scene built in the frame the restore's answer arrives) reads the live
// model, never a freed one.
#pragma once

class DataManager;

class LiveModel {
public:
    DataManager* operator->() const;
    operator DataManager*() const;
};
