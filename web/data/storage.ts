// The one storage object: every named data operation of the page. Each
// domain lives in its own file under storage/ and is spread in here.

export const storage = {};

export type Storage = typeof storage;
