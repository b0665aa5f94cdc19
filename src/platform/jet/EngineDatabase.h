// What the workspace asks of a database of either engine: its part in the workspace's transaction
// levels, and being closed with the workspace.
#pragma once

#include "platform/jet/Jet.h"

namespace jet {

class EngineDatabase : public Database {
public:
    // Starts the levels 1…levels of a workspace transaction already open when the database is opened.
    void joinTransaction(int levels)
    {
        for (int level = 1; level <= levels; ++level)
            beginLevel(level);
    }
    virtual void beginLevel(int newLevel) = 0;
    virtual void commitLevel(int level) = 0;
    virtual void rollbackLevel(int level) = 0;
    // A database opened again in the workspace is the same one; closing it with the workspace ends every open.
    virtual void addOpen() = 0;
    virtual void closeAll() = 0;
};

} // namespace jet
