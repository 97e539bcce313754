/*
 * Holds the SQL that builds the database schema step by step and returns it as a numbered list.
 * Each constant is the whole text of one migration, and schema_migrations() pairs it with a
 * version and a description; nothing is executed here. apply_migrations() hashes every text and
 * runs those the ledger lacks in version order, so a later text may rely on an earlier one: 21
 * indexes tables made by 3, 4 and 11 to 13, and 23 alters the table made by 14.
 */
#include "sql/migrations.h"

#ifndef KORVINEL_INITIAL_ADMIN_HASH
#error \
    "KORVINEL_INITIAL_ADMIN_HASH must be set by the build (bcrypt hash of the initial administrator password)"
#endif

namespace korvinel::sql {
namespace {

// The SQL texts below are part of each migration's checksum in the ledger:
// once released, a text must never change (not even its white space), or
// every existing database refuses to start.

constexpr const char* kCreateUsers = R"sql(CREATE TABLE IF NOT EXISTS users (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    username TEXT UNIQUE,
    password_hash TEXT,
    role TEXT,
    onboarding_completed INTEGER DEFAULT 0,
    profile_image_url TEXT,
    created_at TEXT DEFAULT (datetime('now')),
    updated_at TEXT DEFAULT (datetime('now'))
);)sql";

// The id default, shared by every table here except directory_sync_settings, turns 16 random bytes
// into 32 lower-case hex digits. It applies only when an insert leaves the column out: an explicit
// NULL is stored as NULL, since SQLite does not imply NOT NULL for a text primary key. group_code
// is unique but may be NULL in many rows, because SQLite treats NULLs as distinct.
constexpr const char* kCreateSessionGroups = R"sql(CREATE TABLE IF NOT EXISTS session_groups (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    group_code TEXT UNIQUE,
    group_name TEXT NOT NULL,
    category TEXT NOT NULL,
    booking_type TEXT NOT NULL,
    created_at TEXT DEFAULT (datetime('now'))
);)sql";

// Amounts are TEXT, so SQL compares and sorts them as strings ('100' comes before '20') unless a
// query casts them. group_id and group_code are plain columns with no foreign key: deleting a
// session group neither fails nor touches its bookings. The is_ columns are integers with no
// CHECK, so keeping them to 0 and 1 is up to the writer.
constexpr const char* kCreateBookings = R"sql(CREATE TABLE IF NOT EXISTS bookings (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    booking_code TEXT UNIQUE,
    group_id TEXT,
    group_code TEXT,
    category TEXT NOT NULL,
    seat_number INTEGER NOT NULL,
    seat_name TEXT NOT NULL,
    customer_name TEXT NOT NULL,
    whatsapp_number TEXT,
    start_time TEXT NOT NULL,
    end_time TEXT NOT NULL,
    price TEXT NOT NULL,
    status TEXT NOT NULL,
    booking_type TEXT NOT NULL,
    paused_remaining_time INTEGER,
    person_count INTEGER NOT NULL DEFAULT 1,
    payment_method TEXT,
    cash_amount TEXT,
    upi_amount TEXT,
    payment_status TEXT NOT NULL DEFAULT 'unpaid',
    last_payment_action TEXT,
    food_orders TEXT DEFAULT '[]',
    original_price TEXT,
    discount_applied TEXT,
    bonus_hours_applied TEXT,
    promotion_details TEXT,
    is_promotional_discount INTEGER DEFAULT 0,
    is_promotional_bonus INTEGER DEFAULT 0,
    manual_discount_percentage INTEGER,
    manual_free_hours TEXT,
    discount TEXT,
    bonus TEXT,
    created_at TEXT DEFAULT (datetime('now'))
);)sql";

// Repeats every column of bookings and adds booking_id and archived_at, so a column added to one
// table usually needs a twin in the other. booking_code is not unique here, so several rows may
// carry the same code. created_at has no default and must be supplied by the insert, which keeps
// the booking's own time apart from archived_at, filled in when the row is written.
constexpr const char* kCreateBookingHistory = R"sql(CREATE TABLE IF NOT EXISTS booking_history (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    booking_id TEXT NOT NULL,
    booking_code TEXT,
    group_id TEXT,
    group_code TEXT,
    category TEXT NOT NULL,
    seat_number INTEGER NOT NULL,
    seat_name TEXT NOT NULL,
    customer_name TEXT NOT NULL,
    whatsapp_number TEXT,
    start_time TEXT NOT NULL,
    end_time TEXT NOT NULL,
    price TEXT NOT NULL,
    status TEXT NOT NULL,
    booking_type TEXT NOT NULL,
    paused_remaining_time INTEGER,
    person_count INTEGER NOT NULL DEFAULT 1,
    payment_method TEXT,
    cash_amount TEXT,
    upi_amount TEXT,
    payment_status TEXT NOT NULL DEFAULT 'unpaid',
    last_payment_action TEXT,
    food_orders TEXT DEFAULT '[]',
    original_price TEXT,
    discount_applied TEXT,
    bonus_hours_applied TEXT,
    promotion_details TEXT,
    is_promotional_discount INTEGER DEFAULT 0,
    is_promotional_bonus INTEGER DEFAULT 0,
    manual_discount_percentage INTEGER,
    manual_free_hours TEXT,
    discount TEXT,
    bonus TEXT,
    created_at TEXT NOT NULL,
    archived_at TEXT DEFAULT (datetime('now'))
);)sql";

// With the defaults a new item has stock 0 and a minimum of 10, so it starts below its minimum
// level. in_inventory starts at 0 and has to be set explicitly.
constexpr const char* kCreateFoodItems = R"sql(CREATE TABLE IF NOT EXISTS food_items (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    name TEXT NOT NULL,
    price TEXT NOT NULL,
    cost_price TEXT,
    current_stock INTEGER NOT NULL DEFAULT 0,
    min_stock_level INTEGER NOT NULL DEFAULT 10,
    in_inventory INTEGER NOT NULL DEFAULT 0,
    category TEXT NOT NULL DEFAULT 'trackable',
    supplier TEXT,
    expiry_date TEXT
);)sql";

// food_item_id is not declared as a foreign key, so a batch can outlive its item. The schema does
// not tie quantity to food_items.current_stock either; code that changes one has to keep the other
// in step.
constexpr const char* kCreateStockBatches = R"sql(CREATE TABLE IF NOT EXISTS stock_batches (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    food_item_id TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    cost_price TEXT NOT NULL,
    supplier TEXT,
    purchase_date TEXT DEFAULT (datetime('now')),
    expiry_date TEXT,
    notes TEXT,
    created_at TEXT DEFAULT (datetime('now'))
);)sql";

// The UNIQUE category allows one row per category, so a second plain insert for it fails and a
// change has to be an update or an upsert. seats defaults to an empty JSON array, and nothing in
// the table makes count agree with its length.
constexpr const char* kCreateDeviceConfigs = R"sql(CREATE TABLE IF NOT EXISTS device_configs (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    category TEXT NOT NULL UNIQUE,
    count INTEGER NOT NULL DEFAULT 0,
    seats TEXT NOT NULL DEFAULT '[]'
);)sql";

// No constraint covers category, duration and person_count together, so the table accepts two
// prices for the same combination. person_count falls back to 1 when the insert omits it.
constexpr const char* kCreatePricingConfigs = R"sql(CREATE TABLE IF NOT EXISTS pricing_configs (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    category TEXT NOT NULL,
    duration TEXT NOT NULL,
    price TEXT NOT NULL,
    person_count INTEGER NOT NULL DEFAULT 1
);)sql";

// A category may have several rows, and so several time windows. The times are text without a
// CHECK, so the table accepts an end before the start. A new window is enabled unless the insert
// says otherwise.
constexpr const char* kCreateHappyHoursConfigs = R"sql(CREATE TABLE IF NOT EXISTS happy_hours_configs (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    category TEXT NOT NULL,
    start_time TEXT NOT NULL,
    end_time TEXT NOT NULL,
    enabled INTEGER NOT NULL DEFAULT 1
);)sql";

// Has the same columns as pricing_configs and refers to no row of happy_hours_configs; category is
// the only column that can match a price to a time window.
constexpr const char* kCreateHappyHoursPricing = R"sql(CREATE TABLE IF NOT EXISTS happy_hours_pricing (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    category TEXT NOT NULL,
    duration TEXT NOT NULL,
    price TEXT NOT NULL,
    person_count INTEGER NOT NULL DEFAULT 1
);)sql";

// date has no default and must be given, while created_at records when the row was inserted in
// UTC, as datetime('now') yields. Comparing or sorting date as text gives calendar order only if
// its format runs from year to day.
constexpr const char* kCreateExpenses = R"sql(CREATE TABLE IF NOT EXISTS expenses (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    category TEXT NOT NULL,
    description TEXT NOT NULL,
    amount TEXT NOT NULL,
    date TEXT NOT NULL,
    created_at TEXT DEFAULT (datetime('now'))
);)sql";

// The user's name and role are stored in the row itself, so an entry stays readable after the
// users row changes or goes. user_id has no foreign key that would prevent that.
constexpr const char* kCreateActivityLogs = R"sql(CREATE TABLE IF NOT EXISTS activity_logs (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    user_id TEXT NOT NULL,
    username TEXT NOT NULL,
    user_role TEXT NOT NULL,
    action TEXT NOT NULL,
    entity_type TEXT,
    entity_id TEXT,
    details TEXT,
    created_at TEXT DEFAULT (datetime('now'))
);)sql";

// activity_log_id and the entity columns may be NULL, for a notification that points at nothing.
// is_read starts at 0 and is indexed by migration 21.
constexpr const char* kCreateNotifications = R"sql(CREATE TABLE IF NOT EXISTS notifications (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    type TEXT NOT NULL,
    title TEXT NOT NULL,
    message TEXT NOT NULL,
    entity_type TEXT,
    entity_id TEXT,
    activity_log_id TEXT,
    is_read INTEGER NOT NULL DEFAULT 0,
    created_at TEXT DEFAULT (datetime('now'))
);)sql";

// This is the shape before migration 23, which adds the further columns; a fresh database runs
// both. The table does not limit itself to one row. updated_at gets its default on insert only: no
// trigger refreshes it, so each update has to set it.
constexpr const char* kCreateGamingCenterInfo = R"sql(CREATE TABLE IF NOT EXISTS gaming_center_info (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    name TEXT NOT NULL,
    description TEXT NOT NULL,
    address TEXT NOT NULL,
    phone TEXT NOT NULL,
    email TEXT,
    hours TEXT NOT NULL,
    timezone TEXT NOT NULL DEFAULT 'Asia/Kolkata',
    updated_at TEXT DEFAULT (datetime('now'))
);)sql";

// Only the image's URL is stored, so deleting a row leaves the image itself where it is.
constexpr const char* kCreateGalleryImages = R"sql(CREATE TABLE IF NOT EXISTS gallery_images (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    title TEXT NOT NULL,
    image_url TEXT NOT NULL,
    description TEXT,
    created_at TEXT DEFAULT (datetime('now'))
);)sql";

// All three descriptive columns are required, but an empty string satisfies NOT NULL.
constexpr const char* kCreateFacilities = R"sql(CREATE TABLE IF NOT EXISTS facilities (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    name TEXT NOT NULL,
    description TEXT NOT NULL,
    icon TEXT NOT NULL
);)sql";

// Unlike in facilities, the description may be NULL, so readers have to handle its absence. Names
// are not unique.
constexpr const char* kCreateGames = R"sql(CREATE TABLE IF NOT EXISTS games (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    name TEXT NOT NULL,
    description TEXT,
    image_url TEXT,
    category TEXT NOT NULL
);)sql";

// A seat is identified by category and seat_name, but no unique constraint covers the pair, so a
// writer has to look for an existing row before it inserts. Usage hours are REAL and can hold part
// hours, while sessions and issues are whole counts.
constexpr const char* kCreateDeviceMaintenance = R"sql(CREATE TABLE IF NOT EXISTS device_maintenance (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    category TEXT NOT NULL,
    seat_name TEXT NOT NULL,
    last_maintenance_date TEXT,
    total_usage_hours REAL NOT NULL DEFAULT 0,
    total_sessions INTEGER NOT NULL DEFAULT 0,
    issues_reported INTEGER NOT NULL DEFAULT 0,
    maintenance_notes TEXT,
    status TEXT NOT NULL DEFAULT 'healthy',
    created_at TEXT DEFAULT (datetime('now')),
    updated_at TEXT DEFAULT (datetime('now'))
);)sql";

// Both settings columns hold JSON as text and start as an empty object, so a reader has to cope
// with missing keys. SQLite does not check that the text is valid JSON.
constexpr const char* kCreateStaffVisibilitySettings =
    R"sql(CREATE TABLE IF NOT EXISTS staff_visibility_settings (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    pages TEXT NOT NULL DEFAULT '{}',
    dashboard TEXT NOT NULL DEFAULT '{}',
    updated_at TEXT DEFAULT (datetime('now'))
);)sql";

// No row is inserted by the migrations, so a reader has to handle an empty table; the defaults
// take effect only once a row is inserted.
constexpr const char* kCreateAppSettings = R"sql(CREATE TABLE IF NOT EXISTS app_settings (
    id TEXT PRIMARY KEY DEFAULT (lower(hex(randomblob(16)))),
    theme TEXT NOT NULL DEFAULT 'system',
    language TEXT NOT NULL DEFAULT 'en',
    notifications TEXT NOT NULL DEFAULT '{}',
    updated_at TEXT DEFAULT (datetime('now'))
);)sql";

// Every table named here must already exist, which is why this text comes after the ones that
// create them. Columns declared UNIQUE, such as bookings.booking_code, need no entry because
// SQLite indexes them itself.
constexpr const char* kCreateIndexes =
    R"sql(CREATE INDEX IF NOT EXISTS idx_bookings_category ON bookings(category);
CREATE INDEX IF NOT EXISTS idx_bookings_status ON bookings(status);
CREATE INDEX IF NOT EXISTS idx_bookings_start_time ON bookings(start_time);
CREATE INDEX IF NOT EXISTS idx_booking_history_booking_id ON booking_history(booking_id);
CREATE INDEX IF NOT EXISTS idx_activity_logs_user_id ON activity_logs(user_id);
CREATE INDEX IF NOT EXISTS idx_activity_logs_created_at ON activity_logs(created_at);
CREATE INDEX IF NOT EXISTS idx_notifications_is_read ON notifications(is_read);
CREATE INDEX IF NOT EXISTS idx_expenses_date ON expenses(date);)sql";

// Nobody can sign in to this account before setup gives it a password: the
// hash comes from the build and its password was never kept.
constexpr const char* kInsertDefaultAdmin =
    "INSERT OR IGNORE INTO users (id, username, password_hash, role, onboarding_completed)\n"
    "VALUES ('default-admin-id', 'admin', '" KORVINEL_INITIAL_ADMIN_HASH "', 'admin', 0);";

// ADD COLUMN has no IF NOT EXISTS form, so a second run would fail on a duplicate column; the
// ledger prevents that. The NOT NULL columns need a default because existing rows must receive a
// value. SQLite cannot add a UNIQUE column this way, so slug gets a separate unique index, which
// existing rows pass since their slugs are all NULL.
constexpr const char* kWidenGamingCenterInfo = R"sql(ALTER TABLE gaming_center_info ADD COLUMN tagline TEXT;
ALTER TABLE gaming_center_info ADD COLUMN city TEXT;
ALTER TABLE gaming_center_info ADD COLUMN state TEXT;
ALTER TABLE gaming_center_info ADD COLUMN pincode TEXT;
ALTER TABLE gaming_center_info ADD COLUMN whatsapp_number TEXT;
ALTER TABLE gaming_center_info ADD COLUMN mon_thu_hours TEXT;
ALTER TABLE gaming_center_info ADD COLUMN fri_sun_hours TEXT;
ALTER TABLE gaming_center_info ADD COLUMN google_maps_link TEXT;
ALTER TABLE gaming_center_info ADD COLUMN slug TEXT;
ALTER TABLE gaming_center_info ADD COLUMN website_enabled INTEGER NOT NULL DEFAULT 1;
ALTER TABLE gaming_center_info ADD COLUMN hero_image_url TEXT;
ALTER TABLE gaming_center_info ADD COLUMN logo_image_url TEXT;
ALTER TABLE gaming_center_info ADD COLUMN website_url TEXT;
ALTER TABLE gaming_center_info ADD COLUMN starting_price TEXT;
ALTER TABLE gaming_center_info ADD COLUMN rating REAL DEFAULT 0;
ALTER TABLE gaming_center_info ADD COLUMN review_count INTEGER DEFAULT 0;
ALTER TABLE gaming_center_info ADD COLUMN cafe_categories TEXT NOT NULL DEFAULT '["PC Gaming"]';
ALTER TABLE gaming_center_info ADD COLUMN social_links TEXT NOT NULL DEFAULT '{}';
CREATE UNIQUE INDEX IF NOT EXISTS idx_gaming_center_info_slug ON gaming_center_info(slug);)sql";

// The fixed id default steers the table to a single row: a second insert without an id hits the
// primary key and fails. The row is created here with enabled at 0, so later code can update it
// without inserting first, and OR IGNORE leaves a row that is already there as it was.
constexpr const char* kCreateDirectorySyncSettings =
    R"sql(CREATE TABLE IF NOT EXISTS directory_sync_settings (
    id TEXT PRIMARY KEY DEFAULT 'default',
    enabled INTEGER NOT NULL DEFAULT 0,
    server_url TEXT,
    api_key TEXT,
    cafe_slug TEXT,
    last_success_at TEXT,
    last_attempt_at TEXT,
    last_error TEXT,
    updated_at TEXT DEFAULT (datetime('now'))
);
INSERT OR IGNORE INTO directory_sync_settings (id, enabled) VALUES ('default', 0);)sql";

}  // namespace

// To change the schema, add an entry with a new, higher version. A version used twice fails in
// apply_migrations(), since it is the ledger's primary key. The description is stored in the
// ledger but not compared on later runs.
std::vector<Migration> schema_migrations() {
  // The text of version 22 includes the hash set by the build, so its checksum depends on that
  // hash: a build with a different one is refused by databases that have already recorded version
  // 22.
  return {
      {1, "create_users_table", kCreateUsers},
      {2, "create_session_groups_table", kCreateSessionGroups},
      {3, "create_bookings_table", kCreateBookings},
      {4, "create_booking_history_table", kCreateBookingHistory},
      {5, "create_food_items_table", kCreateFoodItems},
      {6, "create_stock_batches_table", kCreateStockBatches},
      {7, "create_device_configs_table", kCreateDeviceConfigs},
      {8, "create_pricing_configs_table", kCreatePricingConfigs},
      {9, "create_happy_hours_configs_table", kCreateHappyHoursConfigs},
      {10, "create_happy_hours_pricing_table", kCreateHappyHoursPricing},
      {11, "create_expenses_table", kCreateExpenses},
      {12, "create_activity_logs_table", kCreateActivityLogs},
      {13, "create_notifications_table", kCreateNotifications},
      {14, "create_gaming_center_info_table", kCreateGamingCenterInfo},
      {15, "create_gallery_images_table", kCreateGalleryImages},
      {16, "create_facilities_table", kCreateFacilities},
      {17, "create_games_table", kCreateGames},
      {18, "create_device_maintenance_table", kCreateDeviceMaintenance},
      {19, "create_staff_visibility_settings_table", kCreateStaffVisibilitySettings},
      {20, "create_app_settings_table", kCreateAppSettings},
      {21, "create_indexes", kCreateIndexes},
      {22, "insert_default_admin", kInsertDefaultAdmin},
      {23, "widen_gaming_center_info_to_match_schema", kWidenGamingCenterInfo},
      {24, "create_directory_sync_settings", kCreateDirectorySyncSettings},
  };
}

}  // namespace korvinel::sql
