// What sign-in and the start sequence need from the data service, in one
// place so that the rules in auth.ts can be exercised against any database.

import { initDesktopDatabase } from "@/data/database";
import { isDesktopShell } from "@/data/desktopShell";
import type { User } from "@/data/records";
import { storage as dataStorage } from "@/data/storage";

export interface ActivityEntry {
  userId: string;
  username: string;
  userRole: string;
  action: string;
  entityType?: string;
  entityId?: string;
  details?: string;
}

export interface AuthBackend {
  isDesktop(): boolean;
  /** The open desktop connection, or null outside the desktop host. */
  openDatabase(): Promise<unknown>;
  validatePassword(username: string, password: string): Promise<User | null | undefined>;
  getUserById(id: string): Promise<User | null | undefined>;
  getAllUsers(): Promise<User[]>;
  createUser(user: {
    username: string;
    password: string;
    role: "admin" | "staff";
  }): Promise<unknown>;
  createActivityLog(entry: ActivityEntry): Promise<unknown>;
}

interface UserOperations {
  validatePassword(username: string, password: string): Promise<User | null | undefined>;
  getUserById(id: string): Promise<User | null | undefined>;
  getAllUsers(): Promise<User[]>;
  createUser(user: { username: string; password: string; role: "admin" | "staff" }): Promise<User>;
  createActivityLog(entry: ActivityEntry): Promise<unknown>;
}

// TODO(shell): drop this view once the user operations are part of storage's type.
const storage = dataStorage as unknown as UserOperations;

export const authBackend: AuthBackend = {
  isDesktop: isDesktopShell,
  openDatabase: initDesktopDatabase,
  validatePassword: (username, password) => storage.validatePassword(username, password),
  getUserById: (id) => storage.getUserById(id),
  getAllUsers: () => storage.getAllUsers(),
  createUser: (user) => storage.createUser(user),
  createActivityLog: (entry) => storage.createActivityLog(entry),
};
