// Named groups of bookings. Bookings made together normally carry their
// group code on the booking rows; this table fills only through the local
// API's session-groups path.

import { getDatabase } from "../database";
import { generateCode } from "../generateCode";
import { generateId } from "../generateId";
import { mapSessionGroupRow } from "../mappers/bookings";
import type { BookingTypeTag, SessionGroup } from "../records";
import { buildInsert } from "../statements";

export interface NewSessionGroup {
  groupName: string;
  category: string;
  bookingType?: BookingTypeTag[] | null;
}

export type CreatedSessionGroup = Omit<SessionGroup, "createdAt" | "bookingType"> & {
  bookingType: BookingTypeTag[];
  createdAt: string;
};

async function getAllSessionGroups(): Promise<SessionGroup[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM session_groups ORDER BY created_at DESC");
  return rows.map((row) => mapSessionGroupRow(row) as SessionGroup);
}

async function createSessionGroup(group: NewSessionGroup): Promise<CreatedSessionGroup> {
  const record: CreatedSessionGroup = {
    id: generateId(),
    groupCode: generateCode("GRP"),
    groupName: group.groupName,
    category: group.category,
    bookingType: group.bookingType ?? [],
    createdAt: new Date().toISOString(),
  };
  const insert = buildInsert("session_groups", [
    ["id", record.id],
    ["group_code", record.groupCode],
    ["group_name", record.groupName],
    ["category", record.category],
    ["booking_type", JSON.stringify(record.bookingType)],
    ["created_at", record.createdAt],
  ]);
  const db = await getDatabase();
  await db.execute(insert.sql, insert.values);
  return record;
}

/** Bookings keep their group fields. */
async function deleteSessionGroup(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM session_groups WHERE id = $1", [id]);
}

export const sessionGroupStorage = {
  getAllSessionGroups,
  createSessionGroup,
  deleteSessionGroup,
};
