// STUB: to be replaced by the RAII SQLite layer.
#pragma once
class SqliteDatabase {};
