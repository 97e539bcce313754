// The facilities listed on the café's public pages (table facilities).

import { getDatabase } from "../database";
import { buildUpdateById, FACILITY_FIELDS } from "../fieldColumns";
import { generateId } from "../generateId";
import { mapFacilityRow } from "../mappers";
import type { Facility } from "../records";

export async function getAllFacilities(): Promise<Facility[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM facilities ORDER BY name");
  return rows.map((row) => mapFacilityRow(row)!);
}

async function getFacilityById(id: string): Promise<Facility | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM facilities WHERE id = $1", [id]);
  return mapFacilityRow(rows[0]);
}

export async function createFacility(facility: Omit<Facility, "id">): Promise<Facility> {
  const created: Facility = {
    id: generateId(),
    name: facility.name,
    description: facility.description,
    icon: facility.icon,
  };
  const db = await getDatabase();
  await db.execute("INSERT INTO facilities (id, name, description, icon) VALUES ($1, $2, $3, $4)", [
    created.id,
    created.name ?? null,
    created.description ?? null,
    created.icon ?? null,
  ]);
  return created;
}

export async function updateFacility(
  id: string,
  patch: Partial<Omit<Facility, "id">>,
): Promise<Facility | null> {
  const update = buildUpdateById("facilities", FACILITY_FIELDS, id, patch);
  if (update) await (await getDatabase()).execute(update.sql, update.values);
  return getFacilityById(id);
}

export async function deleteFacility(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM facilities WHERE id = $1", [id]);
}

export const facilityStorage = { getAllFacilities, createFacility, updateFacility, deleteFacility };
