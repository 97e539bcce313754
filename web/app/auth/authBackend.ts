// What sign-in and the start sequence need from the data service, in one
// place so that the rules in auth.ts can be exercised against any database.

import { initDesktopDatabase } from "@/data/database";
import { isDesktopShell } from "@/data/desktopShell";
import type { User } from "@/data/records";
import { storage } from "@/data/storage";

export interface ActivityEntry {
  userId: string;
  username: string;
  userRole: "admin" | "staff";
  action: "login" | "logout";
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

export const authBackend: AuthBackend = {
  isDesktop: isDesktopShell,
  openDatabase: initDesktopDatabase,
  validatePassword: (username, password) => storage.validatePassword(username, password),
  getUserById: (id) => storage.getUserById(id),
  getAllUsers: () => storage.getAllUsers(),
  createUser: (user) => storage.createUser(user),
  createActivityLog: (entry) => storage.createActivityLog(entry),
};
