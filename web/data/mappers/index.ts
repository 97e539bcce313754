// One row mapper per table: snake_case result rows to camelCase records.
export * from "./bookings";
export * from "./decode";
export * from "./devices";
export * from "./food";
export * from "./people";
export * from "./settings";
export * from "./venue";
