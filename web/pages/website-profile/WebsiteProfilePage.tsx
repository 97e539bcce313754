// "/website-profile": the administrator edits what the public listing shows.
// Text and schedule edits save themselves (900 ms after the last change, or
// on leaving a field, the page or the window); a new café name needs an
// administrator's name and password. Every save goes through one queue and writes the profile as last
// loaded or written with the edited fields laid over it. Staff see the page
// read-only.

import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Eye, Loader2 } from "lucide-react";
import { useAuth } from "@/app/auth/AuthProvider";
import { registerBeforeClose } from "@/app/beforeClose";
import { apiRequest } from "@/data/apiRequest";
import { queryClient } from "@/data/queryClient";
import { queryKeys } from "@/data/queryKeys";
import type { DeviceConfig, Facility, GalleryImage, Game, GamingCenterInfo } from "@/data/records";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { errorMessage } from "@/shared/errorMessage";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/ui/tabs";
import { toast } from "@/ui/use-toast";
import { AmenitiesCard } from "./AmenitiesCard";
import { CafeCategoriesCard } from "./CafeCategoriesCard";
import { CafeIdentityCard } from "./CafeIdentityCard";
import { CafeNameChangeDialog } from "./CafeNameChangeDialog";
import { ContactCard } from "./ContactCard";
import { GalleryCard } from "./GalleryCard";
import { GamesCard } from "./GamesCard";
import { LocationCard, type CustomCityDraft } from "./LocationCard";
import { OpeningHoursCard } from "./OpeningHoursCard";
import type { ProfileCardProps } from "./profileCardProps";
import {
  autosaveName,
  buildProfilePayload,
  emptyForm,
  formFromProfile,
  watchedSnapshot,
  type ProfileForm,
  type TextField,
} from "./profileForm";
import { ProfileSaveQueue } from "./profileSaveQueue";

export const AUTOSAVE_DELAY_MS = 900;

export function WebsiteProfilePage() {
  const { user, isAdmin } = useAuth();
  const profileQuery = useQuery<GamingCenterInfo | null>({ queryKey: queryKeys.gamingCenterInfo });
  const configsQuery = useQuery<DeviceConfig[]>({ queryKey: queryKeys.deviceConfig });
  const galleryQuery = useQuery<GalleryImage[]>({ queryKey: queryKeys.galleryImages });
  const facilitiesQuery = useQuery<Facility[]>({ queryKey: queryKeys.facilities });
  const gamesQuery = useQuery<Game[]>({ queryKey: queryKeys.games });

  const stored = profileQuery.data ?? null;
  const configs = useMemo(() => configsQuery.data ?? [], [configsQuery.data]);
  const images = galleryQuery.data ?? [];
  const facilities = facilitiesQuery.data ?? [];
  const games = gamesQuery.data ?? [];

  const [form, setForm] = useState<ProfileForm>(emptyForm);
  const [loaded, setLoaded] = useState(false);
  const [saving, setSaving] = useState(false);
  const [nameDialogOpen, setNameDialogOpen] = useState(false);
  const [customCity, setCustomCity] = useState<CustomCityDraft>({ open: false, text: "" });

  // What the save queue reads when a save runs: the form as it is then, the
  // profile as last loaded or written, and the device categories.
  const formRef = useRef(form);
  formRef.current = form;
  const baseRef = useRef<GamingCenterInfo | null>(null);
  const configsRef = useRef(configs);
  configsRef.current = configs;
  const lastSavedRef = useRef<string | null>(null);
  const filledIdRef = useRef<string | null>(null);

  // Fill once per profile id; a refetch of the same profile leaves typing
  // alone but becomes the base the next save writes over.
  useEffect(() => {
    if (!stored) return;
    baseRef.current = stored;
    if (filledIdRef.current === stored.id) return;
    filledIdRef.current = stored.id;
    lastSavedRef.current = null;
    setForm((current) => formFromProfile(stored, current));
    setLoaded(true);
  }, [stored]);

  // Whether any save runs, automatic ones too: "Save All Changes" says
  // "Saving..." meanwhile, and a press then waits for it.
  const [queueBusy, setQueueBusy] = useState(false);
  const queue = useMemo(
    () =>
      new ProfileSaveQueue(
        (error) => console.error("Website profile autosave failed:", error),
        setQueueBusy,
      ),
    [],
  );

  const writeProfile = useCallback(async (nameMode: "auto" | "typed") => {
    const current = formRef.current;
    const base = baseRef.current;
    const name = nameMode === "auto" ? autosaveName(current, base) : current.name;
    const payload = buildProfilePayload(base, current, name, configsRef.current);
    try {
      const saved = (await apiRequest("POST", "/api/gaming-center-info", payload)) as
        GamingCenterInfo | null | undefined;
      if (saved && typeof saved === "object" && "id" in saved) {
        baseRef.current = saved;
        // The page opened again fills its form from the cache: after a save
        // made as the page was left, it must find this profile there.
        queryClient.setQueryData(queryKeys.gamingCenterInfo, saved);
      }
      lastSavedRef.current = watchedSnapshot(current);
      await markStale(queryClient, staleAfter.cafeProfile);
      toast({ title: "Saved", description: "Cafe profile details saved successfully." });
    } catch (error) {
      toast({
        title: "Error",
        description: errorMessage(error, "Failed to save profile"),
        variant: "destructive",
      });
      throw error;
    }
  }, []);

  const autosave = useCallback(() => {
    queue.submit({ kind: "auto", run: () => writeProfile("auto") }).catch(() => {});
  }, [queue, writeProfile]);

  const explicitSave = useCallback(
    async (nameMode: "typed") => {
      setSaving(true);
      try {
        await queue.submit({ kind: "explicit", run: () => writeProfile(nameMode) });
      } finally {
        setSaving(false);
      }
    },
    [queue, writeProfile],
  );

  // Automatic save 900 ms after the last change of a watched field. The
  // timer of a change still waiting stays in `pendingRef` until it fires or
  // the change is handed in early (leaving a field, the page or the window).
  const snapshot = watchedSnapshot(form);
  const pendingRef = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => {
    pendingRef.current = null;
    if (!loaded || !stored) return;
    if (lastSavedRef.current === null) {
      lastSavedRef.current = snapshot;
      return;
    }
    if (snapshot === lastSavedRef.current || form.name.trim() === "") return;
    const timer = setTimeout(() => {
      pendingRef.current = null;
      autosave();
    }, AUTOSAVE_DELAY_MS);
    pendingRef.current = timer;
    // Left as it is on unmounting, so that the page's leaving finds it.
    return () => clearTimeout(timer);
  }, [snapshot, form.name, loaded, stored, autosave]);

  /** Stops the timer of a change still waiting; whether there was one. */
  const cancelPending = useCallback(() => {
    const timer = pendingRef.current;
    if (timer === null) return false;
    clearTimeout(timer);
    pendingRef.current = null;
    return true;
  }, []);
  const savePendingNow = useCallback(() => {
    if (cancelPending()) autosave();
  }, [cancelPending, autosave]);

  // Leaving the page (the sidebar, a shortcut, signing out): a change made
  // with a button or a select, which has no field to leave, is handed in now.
  useEffect(() => savePendingNow, [savePendingNow]);

  // The window closing: a save still waiting for its timer runs now, and
  // the window goes once every save has ended.
  useEffect(
    () =>
      registerBeforeClose(async () => {
        savePendingNow();
        await queue.whenIdle();
      }),
    [queue, savePendingNow],
  );

  // Leaving a field saves whether or not the form changed; the timer of a
  // change still waiting is spent on this save.
  const saveOnBlur = () => {
    if (!loaded || !stored || !isAdmin || form.name.trim() === "") return;
    cancelPending();
    autosave();
  };

  const update = (changes: Partial<ProfileForm>) =>
    setForm((current) => ({ ...current, ...changes }));

  const textField = (field: TextField) => ({
    value: form[field],
    disabled: !isAdmin,
    onChange: (e: { target: { value: string } }) =>
      setForm((current) => ({ ...current, [field]: e.target.value })),
    onBlur: saveOnBlur,
  });

  const cardProps: ProfileCardProps = { form, isAdmin, update, textField };

  const saveAll = () => {
    if (form.name.trim() !== (stored?.name ?? "").trim()) {
      setNameDialogOpen(true);
      return;
    }
    explicitSave("typed").catch(() => {});
  };

  if (profileQuery.isLoading) {
    return (
      <div
        className="flex items-center justify-center gap-2 p-12"
        data-testid="page-website-profile"
      >
        <Loader2 className="h-5 w-5 animate-spin" aria-hidden="true" />
        Loading profile...
      </div>
    );
  }

  return (
    <div className="space-y-6 p-6" data-testid="page-website-profile">
      <Card>
        <CardHeader className="flex flex-row items-start justify-between gap-4 space-y-0">
          <div>
            <CardTitle>Cafe Website Profile</CardTitle>
            <CardDescription>
              Manage your public cafe listing on Korvinel Cafe website. All changes sync in
              real-time.
            </CardDescription>
          </div>
          <Badge className="gap-1">
            <Eye className="h-3 w-3" aria-hidden="true" />
            LIVE on Website
          </Badge>
        </CardHeader>
      </Card>

      <Tabs defaultValue="basic">
        <TabsList>
          <TabsTrigger value="basic" data-testid="tab-basic">
            Basic Info
          </TabsTrigger>
          <TabsTrigger value="location" data-testid="tab-location">
            Contact
          </TabsTrigger>
          <TabsTrigger value="hours" data-testid="tab-hours">
            Hours
          </TabsTrigger>
          <TabsTrigger value="gallery" data-testid="tab-gallery">
            Gallery
          </TabsTrigger>
          <TabsTrigger value="amenities" data-testid="tab-amenities">
            Amenities
          </TabsTrigger>
          <TabsTrigger value="games" data-testid="tab-games">
            Games
          </TabsTrigger>
        </TabsList>

        <TabsContent value="basic" className="space-y-4">
          <CafeIdentityCard {...cardProps} onChangeName={() => setNameDialogOpen(true)} />
          <CafeCategoriesCard configs={configs} />
          <Card>
            <CardContent className="pt-6">
              {/* An automatic save does not disable the button: pressing it
                  leaves the field the cursor is in, whose save then starts
                  before the press is released. */}
              <Button
                data-testid="button-save-all"
                disabled={
                  !isAdmin || saving || form.name.trim() === "" || form.description.trim() === ""
                }
                onClick={saveAll}
              >
                {saving || queueBusy ? "Saving..." : "Save All Changes"}
              </Button>
            </CardContent>
          </Card>
        </TabsContent>

        <TabsContent value="location" className="space-y-4">
          <LocationCard {...cardProps} customCity={customCity} onCustomCityChange={setCustomCity} />
          <ContactCard textField={textField} />
        </TabsContent>

        <TabsContent value="hours">
          <OpeningHoursCard form={form} isAdmin={isAdmin} update={update} />
        </TabsContent>

        <TabsContent value="gallery">
          <GalleryCard images={images} isAdmin={isAdmin} />
        </TabsContent>

        <TabsContent value="amenities">
          <AmenitiesCard facilities={facilities} isAdmin={isAdmin} />
        </TabsContent>

        <TabsContent value="games">
          <GamesCard games={games} isAdmin={isAdmin} />
        </TabsContent>
      </Tabs>

      <CafeNameChangeDialog
        open={nameDialogOpen}
        defaultAdminName={user?.username ?? ""}
        onOpenChange={setNameDialogOpen}
        onConfirmed={() => explicitSave("typed")}
      />
    </div>
  );
}
