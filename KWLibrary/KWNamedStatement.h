#pragma once

// A statement of the shared manager's cache: its key and the SQL it is prepared from. The
// statements themselves belong to their callers; this layer only prepares and runs them.
struct KWNamedStatement {
    const char* key;
    const char* sql;
};
